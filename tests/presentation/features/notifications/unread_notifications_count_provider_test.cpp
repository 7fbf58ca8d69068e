#include "presentation/features/notifications/providers/unread_notifications_count_provider.h"

#include "core/network/backend_http_client.h"
#include "core/network/http_client.h"
#include "core/network/scripted_http_server.h"
#include "core/state/state.h"
#include "session/auth/auth_provider.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

namespace calvora {
namespace {

using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

class SignedInAuthNotifier : public AuthNotifier {
public:
    explicit SignedInAuthNotifier(AuthState initial) : initial_(std::move(initial)) {}
    AuthState build() override { return initial_; }

private:
    AuthState initial_;
};

AuthState signedInUser() {
    AuthUser user;
    user.id = QStringLiteral("7");
    user.name = QStringLiteral("Ana");
    user.email = QStringLiteral("ana@example.com");
    AuthState state = AuthState::signedOut();
    state.status = AuthStatus::authenticated;
    state.user = user;
    return state;
}

TEST(UnreadNotificationsCountTest, CountsTheEntriesOfTheListThatAreNotRead) {
    const Json list = Json::array({
        Json{{"id", "1"}, {"read", false}},
        Json{{"id", "2"}, {"read", true}},
        Json{{"id", "3"}, {"read_at", "2025-06-02T09:00:00Z"}},
        Json{{"id", "4"}, {"read_at", nullptr}},
        Json{{"id", "5"}},
        Json{{"id", "6"}, {"read", nullptr}, {"read_at", "2025-06-02T09:00:00Z"}},
    });
    EXPECT_EQ(unreadNotificationsIn(Json{{"data", list}, {"meta", {{"total", 6}}}}), 3);
    EXPECT_EQ(unreadNotificationsIn(list), 3);
    EXPECT_EQ(unreadNotificationsIn(Json{{"data", Json::array()}}), 0);
}

TEST(UnreadNotificationsCountTest, AMalformedListOrReadMarkFailsTheCount) {
    const Json malformed[] = {
        Json{{"data", Json::array({Json{{"id", "1"}, {"read", "yes"}}})}},
        Json{{"data", Json::array({Json{{"id", "1"}, {"read", 0}}})}},
        Json{{"data", Json::array({"not an object"})}},
        Json{{"data", Json::object()}},
        Json{{"message", "no list"}},
        Json("text"),
    };
    for (const Json& body : malformed) {
        SCOPED_TRACE(body.dump());
        EXPECT_THROW(unreadNotificationsIn(body), std::runtime_error);
    }
}

class UnreadNotificationsOverHttpTest : public ::testing::Test {
protected:
    void start(AuthState session) {
        ContainerOptions options;
        options.timers = &timers;
        options.retry = noRetry();
        const QString base = server.baseUrl();
        options.overrides.push_back(httpClientProvider.overrideWith([base](Ref) {
            HttpClientOptions client;
            client.baseUrl = base;
            return std::make_shared<HttpClient>(client);
        }));
        options.overrides.push_back(
            authProvider.overrideWith([session] { return std::make_shared<SignedInAuthNotifier>(session); }));
        container.emplace(options);
        watch = container->listen(unreadNotificationsCountProvider, [](const auto&, const auto&) {});
    }

    AsyncValue<int> settled() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000 && container->read(unreadNotificationsCountProvider).isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return container->read(unreadNotificationsCountProvider);
    }

    Json reply = Json{{"data", Json::array({Json{{"id", "1"}, {"read", false}}, Json{{"id", "2"}, {"read", false}},
                                            Json{{"id", "3"}, {"read", true}}})}};
    ScriptedHttpServer server{[this](const ReceivedRequest&) { return ScriptedReply::json(200, reply); }};
    ManualTimerSource timers;
    std::optional<ProviderContainer> container;
    ProviderSubscription watch;
};

TEST_F(UnreadNotificationsOverHttpTest, ReadsTheUsersListFromTheBackend) {
    start(signedInUser());
    const AsyncValue<int>& count = settled();
    ASSERT_TRUE(count.hasValue());
    EXPECT_EQ(count.value(), 2);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, QByteArray("GET"));
    EXPECT_EQ(server.requests().first().path(), QStringLiteral("/notifications"));
}

TEST_F(UnreadNotificationsOverHttpTest, IsZeroWithoutAskingWhenSignedOut) {
    start(AuthState::signedOut());
    const AsyncValue<int>& count = settled();
    ASSERT_TRUE(count.hasValue());
    EXPECT_EQ(count.value(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UnreadNotificationsOverHttpTest, AFailedReadIsAnError) {
    server.setHandler([](const ReceivedRequest&) { return ScriptedReply::json(500, Json{{"message", "down"}}); });
    start(signedInUser());
    EXPECT_TRUE(settled().hasError());
}

}  // namespace
}  // namespace calvora
