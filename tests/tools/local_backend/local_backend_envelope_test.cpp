// The reply envelope, paging, filters, search, sorting, nested paths, the "_method"
// override and multipart uploads, all through HTTP on loopback.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

class LocalBackendEnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha Stone"));
        ASSERT_FALSE(token.isEmpty());
    }

    Json createClient(const Json& fields) {
        const HttpResult result = backend.client().post(QStringLiteral("/clients"), fields, token);
        EXPECT_EQ(result.status, 201) << result.raw.toStdString();
        return result.body["data"];
    }

    BackendFixture backend;
    QString token;
};

TEST_F(LocalBackendEnvelopeTest, SingleRecordsAnswerSuccessAndDataWithServerFields) {
    const HttpResult created = backend.client().post(QStringLiteral("/clients"),
                                                     {{"name", "Ann Lee"}, {"account_id", "12"}, {"id", 999}}, token);
    ASSERT_EQ(created.status, 201);
    EXPECT_EQ(created.body["success"], true);
    const Json& record = created.body["data"];
    ASSERT_TRUE(record["id"].is_number_integer());
    EXPECT_NE(record["id"], 999) << "the id is the server's";
    EXPECT_EQ(record["name"], "Ann Lee");
    EXPECT_EQ(record["account_id"], 12) << "digit ids become integers";
    const QRegularExpression isoUtc(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{6}Z$"));
    EXPECT_TRUE(isoUtc.match(QString::fromStdString(record["created_at"].get<std::string>())).hasMatch());
    EXPECT_TRUE(isoUtc.match(QString::fromStdString(record["updated_at"].get<std::string>())).hasMatch());

    const QString path = QStringLiteral("/clients/%1").arg(record["id"].get<qint64>());
    const HttpResult shown = backend.client().get(path, token);
    ASSERT_EQ(shown.status, 200);
    EXPECT_EQ(shown.body["data"], record);

    const HttpResult updated = backend.client().put(path, {{"phone", "555"}}, token);
    ASSERT_EQ(updated.status, 200);
    EXPECT_EQ(updated.body["data"]["name"], "Ann Lee") << "fields not sent are kept";
    EXPECT_EQ(updated.body["data"]["phone"], "555");
    EXPECT_GT(updated.body["data"]["updated_at"].get<std::string>(), record["updated_at"].get<std::string>());
    EXPECT_EQ(updated.body["data"]["created_at"], record["created_at"]);

    const HttpResult deleted = backend.client().del(path, token);
    EXPECT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.body["success"], true);
    EXPECT_EQ(backend.client().get(path, token).status, 404);
}

TEST_F(LocalBackendEnvelopeTest, ListsPageWithMeta) {
    for (int i = 1; i <= 7; ++i)
        createClient({{"name", "Client " + std::to_string(i)}});
    struct PageCase {
        QString query;
        int expectedCount;
        int currentPage;
        int lastPage;
        std::string firstName;
    };
    const PageCase cases[] = {
        {QStringLiteral("?per_page=3"), 3, 1, 3, "Client 1"},
        {QStringLiteral("?per_page=3&page=2"), 3, 2, 3, "Client 4"},
        {QStringLiteral("?per_page=3&page=3"), 1, 3, 3, "Client 7"},
        {QStringLiteral("?per_page=3&page=4"), 0, 4, 3, ""},
        {QString(), 7, 1, 1, "Client 1"},
        {QStringLiteral("?paginate=false&per_page=2"), 7, 1, 1, "Client 1"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const HttpResult list = backend.client().get(QStringLiteral("/clients") + c.query, token);
        ASSERT_EQ(list.status, 200);
        ASSERT_TRUE(list.body["data"].is_array());
        EXPECT_EQ(list.body["data"].size(), static_cast<size_t>(c.expectedCount));
        EXPECT_EQ(list.body["meta"]["current_page"], c.currentPage);
        EXPECT_EQ(list.body["meta"]["last_page"], c.lastPage);
        EXPECT_EQ(list.body["meta"]["total"], 7);
        if (c.expectedCount > 0) {
            EXPECT_EQ(list.body["data"][0]["name"], c.firstName);
        }
    }
}

TEST_F(LocalBackendEnvelopeTest, FiltersSearchAndSort) {
    createClient({{"name", "Ann Lee"}, {"status", "active"}, {"vip", true}, {"account_id", 4}});
    createClient({{"name", "Bruno Costa"}, {"status", "inactive"}, {"vip", false}, {"account_id", 4}});
    createClient({{"name", "Carla Annunziata"}, {"status", "active"}, {"vip", false}, {"account_id", 5}});
    const auto names = [&](const QString& query) {
        const HttpResult list = backend.client().get(QStringLiteral("/clients") + query, token);
        EXPECT_EQ(list.status, 200) << list.raw.toStdString();
        std::vector<std::string> result;
        for (const Json& item : list.body["data"])
            result.push_back(item["name"]);
        return result;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(QStringLiteral("?status=active")), (Names{"Ann Lee", "Carla Annunziata"}));
    EXPECT_EQ(names(QStringLiteral("?status=active&account_id=5")), (Names{"Carla Annunziata"}));
    EXPECT_EQ(names(QStringLiteral("?vip=true")), (Names{"Ann Lee"}));
    EXPECT_EQ(names(QStringLiteral("?vip=false")), (Names{"Bruno Costa", "Carla Annunziata"}));
    EXPECT_EQ(names(QStringLiteral("?search=ANN")), (Names{"Ann Lee", "Carla Annunziata"})) << "case-insensitive";
    EXPECT_EQ(names(QStringLiteral("?q=costa")), (Names{"Bruno Costa"}));
    EXPECT_EQ(names(QStringLiteral("?search=%25")), Names{}) << "the search text is literal, not a pattern";
    EXPECT_EQ(names(QStringLiteral("?sort=-name")), (Names{"Carla Annunziata", "Bruno Costa", "Ann Lee"}));
    EXPECT_EQ(names(QStringLiteral("?sort=account_id,-name")), (Names{"Bruno Costa", "Ann Lee", "Carla Annunziata"}));
    EXPECT_EQ(names(QStringLiteral("?sort=-id&per_page=1")), (Names{"Carla Annunziata"}));
    EXPECT_EQ(names(QStringLiteral("?missing_field=1")), Names{});
}

TEST_F(LocalBackendEnvelopeTest, NestedPathsShareRecordsWithTheFlatCollection) {
    const HttpResult project = backend.client().post(QStringLiteral("/projects"), {{"name", "Kitchen"}}, token);
    const HttpResult other = backend.client().post(QStringLiteral("/projects"), {{"name", "Bath"}}, token);
    const qint64 projectId = project.body["data"]["id"];
    const qint64 otherId = other.body["data"]["id"];
    const QString phases = QStringLiteral("/projects/%1/phases").arg(projectId);

    const HttpResult phase = backend.client().post(phases, {{"name", "Template"}, {"project_id", otherId}}, token);
    ASSERT_EQ(phase.status, 201);
    EXPECT_EQ(phase.body["data"]["project_id"], projectId) << "the path names the parent";
    const qint64 phaseId = phase.body["data"]["id"];
    backend.client().post(QStringLiteral("/projects/%1/phases").arg(otherId), {{"name", "Install"}}, token);

    const HttpResult listed = backend.client().get(phases, token);
    ASSERT_EQ(listed.body["data"].size(), 1u);
    EXPECT_EQ(listed.body["data"][0]["name"], "Template");
    EXPECT_EQ(backend.client().get(QStringLiteral("/phases/%1").arg(phaseId), token).body["data"]["name"], "Template");
    EXPECT_EQ(backend.client().get(QStringLiteral("/phases?project_id=%1").arg(projectId), token).body["data"].size(),
              1u);
    EXPECT_EQ(backend.client().get(QStringLiteral("/projects/%1/phases/%2").arg(otherId).arg(phaseId), token).status,
              404)
        << "a record is reached only below its own parent";
    EXPECT_EQ(backend.client().get(QStringLiteral("/projects/999999/phases"), token).status, 404);
}

TEST_F(LocalBackendEnvelopeTest, MethodOverrideOnPost) {
    const qint64 id = createClient({{"name", "Ann"}})["id"];
    const QString path = QStringLiteral("/clients/%1").arg(id);
    const HttpResult put = backend.client().post(path, {{"_method", "PUT"}, {"name", "Anna"}}, token);
    ASSERT_EQ(put.status, 200) << put.raw.toStdString();
    EXPECT_EQ(put.body["data"]["name"], "Anna");
    EXPECT_FALSE(put.body["data"].contains("_method"));
    EXPECT_EQ(backend.client().send("POST", path + QStringLiteral("?_method=DELETE"), {}, token).status, 200);
    EXPECT_EQ(backend.client().get(path, token).status, 404);
}

TEST_F(LocalBackendEnvelopeTest, MultipartBodiesStoreFilesBesideTheDatabase) {
    const QByteArray content("\x89PNG\r\n-- not quite a picture --\r\n", 32);
    const HttpResult created =
        backend.client().postMultipart(QStringLiteral("/clients"), {{QStringLiteral("name"), QStringLiteral("Olá")}},
                                       QStringLiteral("photo"), QStringLiteral("face.png"), content, token);
    ASSERT_EQ(created.status, 201) << created.raw.toStdString();
    const Json& record = created.body["data"];
    EXPECT_EQ(record["name"], "Olá");
    EXPECT_EQ(record["photo_name"], "face.png");
    EXPECT_EQ(record["photo_size"], content.size());
    const QString url = QString::fromStdString(record["photo"].get<std::string>());
    ASSERT_TRUE(url.startsWith(backend.client().baseUrl() + QStringLiteral("/uploads/"))) << url.toStdString();

    const QDir uploads(backend.server().uploadsDir());
    EXPECT_EQ(QFileInfo(uploads.absolutePath()).absolutePath(), QFileInfo(backend.databasePath()).absolutePath());
    EXPECT_EQ(uploads.entryList(QDir::Files).size(), 1);

    const HttpResult served = backend.client().getUrl(url);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.raw, content);
    EXPECT_EQ(backend.client().get(QStringLiteral("/uploads/..%2Fbackend.db")).status, 404);
}

}  // namespace
}  // namespace calvora::local_backend::testing
