// The company's onboarding settings section and the storage upload of profile pictures.
#include <gtest/gtest.h>

#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendOnboardingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        token = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Stone"));
        ASSERT_FALSE(token.isEmpty());
        const HttpResult user = backend.client().get(QStringLiteral("/auth/user"), token);
        companyId = user.body["data"]["user"]["company"]["id"].get<qint64>();
    }
    QString section() const { return QStringLiteral("/companies/%1/settings/onboarding").arg(companyId); }

    BackendFixture backend;
    QString token;
    qint64 companyId = 0;
};

TEST_F(LocalBackendOnboardingTest, TheSectionKeepsWhatWasSavedKeyByKey) {
    BackendClient& client = backend.client();
    const HttpResult empty = client.get(section(), token);
    ASSERT_EQ(empty.status, 200) << empty.raw.toStdString();
    EXPECT_EQ(empty.body["data"], Json::object());

    const HttpResult saved = client.put(section(), {{"feature_interests", {"workflow", "calendar"}}}, token);
    ASSERT_EQ(saved.status, 200) << saved.raw.toStdString();
    EXPECT_EQ(saved.body["data"], (Json{{"feature_interests", {"workflow", "calendar"}}}));
    ASSERT_EQ(client.put(section(), {{"setup_checklist_dismissed", true}}, token).status, 200);
    const HttpResult read = client.get(section(), token);
    EXPECT_EQ(read.body["data"],
              (Json{{"feature_interests", {"workflow", "calendar"}}, {"setup_checklist_dismissed", true}}));
}

TEST_F(LocalBackendOnboardingTest, RefusesWrongKindsStrangersAndOtherCompanies) {
    BackendClient& client = backend.client();
    struct Case {
        const char* name;
        Json body;
    };
    for (const Case& c : {Case{"interests not a list", {{"feature_interests", "workflow"}}},
                          Case{"a key that is no text", {{"feature_interests", {1, 2}}}},
                          Case{"dismissed not a flag", {{"setup_checklist_dismissed", "yes"}}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client.put(section(), c.body, token).status, 422);
    }
    EXPECT_EQ(client.get(section(), token).body["data"], Json::object()) << "a refused change stores nothing";
    EXPECT_EQ(client.get(section()).status, 401);
    const QString other = backend.createOwnerWithCompany(QStringLiteral("bo@other.test"), QStringLiteral("Other"));
    EXPECT_EQ(client.get(section(), other).status, 404);
    EXPECT_EQ(client.put(section(), {{"feature_interests", {"sms"}}}, other).status, 404);
}

TEST_F(LocalBackendOnboardingTest, StorageUploadGivesAnAddressThatServesTheFile) {
    BackendClient& client = backend.client();
    const QByteArray picture("\xFF\xD8\xFF-picture-bytes");
    const HttpResult stored = client.postMultipart(QStringLiteral("/storage/upload"),
                                                   {{QStringLiteral("folder"), QStringLiteral("user_profiles")}},
                                                   QStringLiteral("file"), QStringLiteral("42.jpg"), picture, token);
    ASSERT_EQ(stored.status, 200) << stored.raw.toStdString();
    const QString url = QString::fromStdString(stored.body["data"]["url"].get<std::string>());
    EXPECT_TRUE(QString::fromStdString(stored.body["data"]["path"].get<std::string>())
                    .startsWith(QStringLiteral("user_profiles/")));
    const HttpResult served = client.getUrl(url);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.raw, picture);

    EXPECT_EQ(
        client
            .postMultipart(QStringLiteral("/storage/upload"), {{QStringLiteral("folder"), QStringLiteral("../etc")}},
                           QStringLiteral("file"), QStringLiteral("x.jpg"), picture, token)
            .status,
        422);
    EXPECT_EQ(client
                  .postMultipart(QStringLiteral("/storage/upload"), {}, QStringLiteral("other"),
                                 QStringLiteral("x.jpg"), picture, token)
                  .status,
              422);
    EXPECT_EQ(client
                  .postMultipart(QStringLiteral("/storage/upload"), {}, QStringLiteral("file"), QStringLiteral("x.jpg"),
                                 picture)
                  .status,
              401);
}

}  // namespace
}  // namespace calvora::local_backend::testing
