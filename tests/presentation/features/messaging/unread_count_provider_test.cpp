#include "presentation/features/messaging/providers/unread_count_provider.h"

#include "core/async/timer_source.h"
#include "core/navigation/app_state_tracker.h"
#include "core/network/backend_http_client.h"
#include "core/network/http_client.h"
#include "core/state/state.h"
#include "session/auth/auth_provider.h"
#include "core/network/scripted_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

namespace calvora {
namespace {

using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

class FixedAuthNotifier : public AuthNotifier {
public:
    explicit FixedAuthNotifier(AuthState initial) : initial_(std::move(initial)) {}
    AuthState build() override { return initial_; }

private:
    AuthState initial_;
};

AuthState signedInWith(std::optional<OrderedMap<QString, bool>> permissions) {
    AuthUser user;
    user.id = QStringLiteral("7");
    user.name = QStringLiteral("Ana");
    user.email = QStringLiteral("ana@example.com");
    AuthCompany company;
    company.id = QStringLiteral("3");
    company.userRole = QStringLiteral("member");
    company.userPermissions = std::move(permissions);
    user.company = company;
    AuthState state = AuthState::signedOut();
    state.status = AuthStatus::authenticated;
    state.user = user;
    return state;
}

class UnreadCountTest : public ::testing::Test {
protected:
    // The container with the session `session` and the backend client on the scripted server.
    ProviderContainer& start(AuthState session) {
        ContainerOptions options;
        options.timers = &timers;
        const QString base = server.baseUrl();
        options.overrides.push_back(httpClientProvider.overrideWith([base](Ref) {
            HttpClientOptions client;
            client.baseUrl = base;
            return std::make_shared<HttpClient>(client);
        }));
        options.overrides.push_back(
            authProvider.overrideWith([session] { return std::make_shared<FixedAuthNotifier>(session); }));
        container.emplace(options);
        watch = container->listen(unreadCountProvider, [](const auto&, const auto&) {});
        return *container;
    }

    // The count once it has settled with `expected`, or whatever it holds after 3 s.
    std::optional<int> countWhenSettled(std::optional<int> expected = std::nullopt) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            const AsyncValue<int>& value = container->read(unreadCountProvider);
            if (!value.isLoading() && value.hasValue() && (!expected || value.value() == *expected)) {
                return value.value();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        const AsyncValue<int>& value = container->read(unreadCountProvider);
        return value.hasValue() ? std::optional<int>(value.value()) : std::nullopt;
    }

    // Lets a request that was started reach the server.
    static void drain() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 150) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    int unreadRequests() const {
        int count = 0;
        for (const ReceivedRequest& request : server.requests()) {
            count += request.path().endsWith(QStringLiteral("/messages/unread-count")) ? 1 : 0;
        }
        return count;
    }

    Json reply = Json{{"data", {{"count", 4}}}};
    ScriptedHttpServer server{[this](const ReceivedRequest&) { return ScriptedReply::json(200, reply); }};
    ManualTimerSource timers;
    std::optional<ProviderContainer> container;
    ProviderSubscription watch;
};

TEST_F(UnreadCountTest, IsZeroWithoutAskingWhenNobodyMayReadMessages) {
    const struct {
        const char* name;
        AuthState session;
    } cases[] = {
        {"signed out", AuthState::signedOut()},
        {"no company",
         [] {
             AuthState state = signedInWith(std::nullopt);
             state.user->company = {};
             return state;
         }()},
        {"messages.view refused", signedInWith(OrderedMap<QString, bool>{{QStringLiteral("messages.view"), false}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.session);
        EXPECT_EQ(countWhenSettled(), 0);
        timers.advance(UnreadCount::kPollInterval * 2);
        drain();
        EXPECT_EQ(unreadRequests(), 0);
        watch = {};
        container.reset();
    }
}

TEST_F(UnreadCountTest, ReadsTheCountFromTheBackendInEitherPlaceOfTheReply) {
    const struct {
        const char* name;
        std::optional<OrderedMap<QString, bool>> permissions;
        Json body;
        int expected;
    } cases[] = {
        {"no permission map, data", std::nullopt, Json{{"data", {{"count", 4}}}}, 4},
        {"granted, body", OrderedMap<QString, bool>{{QStringLiteral("messages.view"), true}}, Json{{"count", 9}}, 9},
        {"count as text", std::nullopt, Json{{"data", {{"count", "12"}}}}, 12},
        {"malformed counts 0", std::nullopt, Json{{"data", {{"count", "many"}}}}, 0},
        {"missing counts 0", std::nullopt, Json{{"data", Json::object()}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.body;
        start(signedInWith(c.permissions));
        EXPECT_EQ(countWhenSettled(c.expected), c.expected);
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().last().path(), QStringLiteral("/messages/unread-count"));
        EXPECT_EQ(server.requests().last().method, QByteArray("GET"));
        watch = {};
        container.reset();
    }
}

TEST_F(UnreadCountTest, AFailedReadCountsZero) {
    server.setHandler([](const ReceivedRequest&) { return ScriptedReply::json(500, Json{{"message", "down"}}); });
    start(signedInWith(std::nullopt));
    EXPECT_EQ(countWhenSettled(), 0);
    EXPECT_FALSE(container->read(unreadCountProvider).hasError());
}

TEST_F(UnreadCountTest, ReReadsEveryTenSecondsOnlyInTheForeground) {
    start(signedInWith(std::nullopt));
    ASSERT_EQ(countWhenSettled(4), 4);
    const int first = unreadRequests();

    reply = Json{{"data", {{"count", 6}}}};
    timers.advance(UnreadCount::kPollInterval - Milliseconds(1));
    drain();
    EXPECT_EQ(unreadRequests(), first);
    timers.advance(Milliseconds(1));
    EXPECT_EQ(countWhenSettled(6), 6);
    EXPECT_EQ(unreadRequests(), first + 1);

    AppStateTracker& appState = *container->read(appStateTrackerProvider);
    appState.markBackground();
    timers.advance(UnreadCount::kPollInterval * 3);
    drain();
    EXPECT_EQ(unreadRequests(), first + 1);

    appState.markForeground();
    reply = Json{{"data", {{"count", 1}}}};
    timers.advance(UnreadCount::kPollInterval);
    EXPECT_EQ(countWhenSettled(1), 1);
    EXPECT_EQ(unreadRequests(), first + 2);
}

TEST_F(UnreadCountTest, StopsPollingOnceNobodyWatches) {
    start(signedInWith(std::nullopt));
    ASSERT_EQ(countWhenSettled(4), 4);
    watch = {};
    // Disposal waits for the turn of the event loop.
    timers.advance(Milliseconds(0));
    drain();
    const int before = unreadRequests();
    timers.advance(UnreadCount::kPollInterval * 3);
    drain();
    EXPECT_EQ(unreadRequests(), before);
}

}  // namespace
}  // namespace calvora
