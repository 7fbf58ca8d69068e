#include "core/pdf/pdf_remote_image.h"

#include "core/async/run_task.h"
#include "core/network/api_client.h"
#include "core/network/scripted_http_server.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

const QByteArray kLogo("\x89PNG\r\n\x1a\nlogo-bytes", 18);

class RemoteImageTest : public ::testing::Test {
protected:
    RemoteImageTest() {
        server.setHandler([](const ReceivedRequest& request) {
            if (request.path() == QLatin1String("/fresh/logo.png"))
                return ScriptedReply::raw(200, kLogo, "image/png");
            if (request.path() == QLatin1String("/empty.png"))
                return ScriptedReply::raw(200, {}, "image/png");
            if (request.path() == QLatin1String("/slow.png"))
                return ScriptedReply::stall();
            return ScriptedReply::raw(403, "<Error>AccessDenied</Error>", "application/xml");
        });
    }

    RemoteImageOptions options() {
        RemoteImageOptions result;
        result.client = std::make_shared<HttpClient>();
        result.timers = &timers;
        return result;
    }
    QString url(const char* path) const { return server.baseUrl() + QLatin1String(path); }

    // A refresh callback that counts its calls and gives `address`.
    ImageAddressRefresh refreshTo(std::optional<QString> address) {
        return [this, address]() -> QCoro::Task<std::optional<QString>> {
            ++refreshCalls;
            return
                [](std::optional<QString> value) -> QCoro::Task<std::optional<QString>> { co_return value; }(address);
        };
    }

    ScriptedHttpServer server;
    ManualTimerSource timers;
    int refreshCalls = 0;
};

TEST_F(RemoteImageTest, AWorkingAddressIsFetchedOnce) {
    EXPECT_EQ(runTask(fetchImageBytes(url("/fresh/logo.png"), refreshTo(url("/other.png")), options())), kLogo);
    EXPECT_EQ(refreshCalls, 0);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().header("Authorization").isEmpty());
}

TEST_F(RemoteImageTest, AFailedAddressIsRefreshedOnce) {
    EXPECT_EQ(runTask(fetchImageBytes(url("/expired/logo.png"), refreshTo(url("/fresh/logo.png")), options())), kLogo);
    EXPECT_EQ(refreshCalls, 1);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path(), QStringLiteral("/expired/logo.png"));
    EXPECT_EQ(server.requests()[1].path(), QStringLiteral("/fresh/logo.png"));
}

TEST_F(RemoteImageTest, NothingComesBackWhenTheRefreshDoesNotHelp) {
    struct Case {
        const char* first;
        std::optional<QString> fresh;
        int requests;
        const char* label;
    };
    const std::vector<Case> cases{
        {"/expired/logo.png", url("/expired/logo.png"), 1, "the same address is not fetched twice"},
        {"/expired/logo.png", std::nullopt, 1, "no fresh address"},
        {"/expired/logo.png", QString(), 1, "an empty fresh address"},
        {"/expired/logo.png", url("/also-denied.png"), 2, "the fresh address fails too"},
        {"/empty.png", url("/empty.png"), 1, "an empty body is no image"},
    };
    for (const Case& c : cases) {
        const qsizetype before = server.requests().size();
        EXPECT_EQ(runTask(fetchImageBytes(url(c.first), refreshTo(c.fresh), options())), std::nullopt) << c.label;
        EXPECT_EQ(server.requests().size() - before, c.requests) << c.label;
    }

    ImageAddressRefresh failing = []() -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("signing service down");
    };
    EXPECT_EQ(runTask(fetchImageBytes(url("/expired/logo.png"), failing, options())), std::nullopt);
    EXPECT_EQ(runTask(fetchImageBytes(url("/expired/logo.png"), nullptr, options())), std::nullopt);
    EXPECT_EQ(runTask(fetchImageBytes(QString(), refreshTo(std::nullopt), options())), std::nullopt);
}

TEST_F(RemoteImageTest, ASlowServerIsGivenUpAfterTenSeconds) {
    auto task = fetchImageBytes(url("/slow.png"), refreshTo(url("/fresh/logo.png")), options());
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 1; }, {.timeLimit = 5000ms}));
    timers.advance(9999ms);
    EXPECT_EQ(refreshCalls, 0);
    timers.advance(1ms);
    EXPECT_EQ(runTask(std::move(task)), kLogo);
    EXPECT_EQ(refreshCalls, 1);
}

TEST(LogoUrl, PathsGoAfterTheBackendOrigin) {
    struct Case {
        const char* stored;
        const char* base;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"/storage/logos/a.png", "https://api.calvora.app/api/v1", "https://api.calvora.app/storage/logos/a.png"},
        {"/storage/logos/a.png", "http://127.0.0.1:8787/api/v1/", "http://127.0.0.1:8787/storage/logos/a.png"},
        {"storage/logos/a.png", "https://api.calvora.app/api/v1", "https://api.calvora.app/storage/logos/a.png"},
        {"https://cdn.example.com/a.png", "https://api.calvora.app/api/v1", "https://cdn.example.com/a.png"},
        {"http://cdn.example.com/a.png", "https://api.calvora.app/api/v1", "http://cdn.example.com/a.png"},
        {"/logo.png", "https://backend.example.com", "https://backend.example.com/logo.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(absoluteLogoUrl(QString::fromLatin1(c.stored), QString::fromLatin1(c.base)),
                  QString::fromLatin1(c.expected))
            << c.stored << " on " << c.base;

    // Without a base given, the backend client's own setting.
    const QByteArray saved = qgetenv("CALVORA_API_BASE_URL");
    qputenv("CALVORA_API_BASE_URL", "https://backend.test:8443/api/v1");
    const QString fromSetting = absoluteLogoUrl(QStringLiteral("/storage/x.png"));
    if (saved.isNull())
        qunsetenv("CALVORA_API_BASE_URL");
    else
        qputenv("CALVORA_API_BASE_URL", saved);
    EXPECT_EQ(fromSetting, QStringLiteral("https://backend.test:8443/storage/x.png"));
}

}  // namespace
}  // namespace calvora
