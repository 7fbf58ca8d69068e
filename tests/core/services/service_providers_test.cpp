#include "app/badge/badge_sync_provider.h"
#include "core/services/service_providers.h"

#include "core/async/delay.h"
#include "core/network/http_client.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "presentation/features/messaging/providers/unread_count_provider.h"
#include "presentation/features/notifications/providers/unread_notifications_count_provider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace calvora {
namespace {

void turnEventLoop(ManualTimerSource& timers) {
    timers.advance(Milliseconds(0));  // the container's disposals
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// ---- the notification service ------------------------------------------------------------

TEST(NotificationServiceProviderTest, OneServicePerBackendClientMadeAnewWhenTheClientChanges) {
    ManualTimerSource timers;
    int clientsMade = 0;
    ContainerOptions options;
    options.timers = &timers;
    options.overrides.push_back(httpClientProvider.overrideWith([&clientsMade](Ref) {
        ++clientsMade;
        return std::make_shared<HttpClient>(HttpClientOptions{});
    }));
    ProviderContainer container(options);

    const std::shared_ptr<NotificationService> first = container.read(notificationServiceProvider);
    turnEventLoop(timers);
    EXPECT_EQ(container.read(notificationServiceProvider), first) << "kept alive without watchers";
    EXPECT_EQ(clientsMade, 1);

    container.invalidate(httpClientProvider);
    const std::shared_ptr<NotificationService> second = container.read(notificationServiceProvider);
    EXPECT_EQ(clientsMade, 2);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isPushInitialized());
    EXPECT_EQ(container.read(notificationServiceProvider), second);
}

// ---- the permission holder ---------------------------------------------------------------

class PermissionProviderTest : public ::testing::Test {
protected:
    PermissionProviderTest() {
        preferences = std::make_shared<PreferenceStore>(directory.path());
        ContainerOptions options;
        options.timers = &timers;
        options.overrides.push_back(preferenceStoreProvider.overrideWithValue(preferences));
        options.overrides.push_back(
            httpClientProvider.overrideWith([](Ref) { return std::make_shared<HttpClient>(HttpClientOptions{}); }));
        container.emplace(options);
    }

    PermissionState settledState(PermissionNotifier& holder) {
        QElapsedTimer clock;
        clock.start();
        while (holder.state().isLoading && clock.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return holder.state();
    }

    QTemporaryDir directory;
    std::shared_ptr<PreferenceStore> preferences;
    ManualTimerSource timers;
    std::optional<ProviderContainer> container;
};

TEST_F(PermissionProviderTest, OneHolderWhileWatchedReadingTheStoredFlagsAndANewOneAfterwards) {
    preferences->setString(QString::fromLatin1(PermissionNotifier::kLocationAskedKey), QStringLiteral("true"));
    std::weak_ptr<PermissionNotifier> firstHolder;
    {
        ProviderSubscription watch = container->listen(permissionProvider, [](const auto&, const auto&) {});
        const std::shared_ptr<PermissionNotifier> holder = container->read(permissionProvider);
        firstHolder = holder;
        const PermissionState state = settledState(*holder);
        EXPECT_FALSE(state.isLoading);
        EXPECT_TRUE(state.locationPermissionAsked);
        EXPECT_FALSE(state.notificationPermissionAsked);
        turnEventLoop(timers);
        EXPECT_EQ(container->read(permissionProvider), holder);
    }
    turnEventLoop(timers);
    EXPECT_TRUE(firstHolder.expired()) << "dropped once nobody watches it";

    // A new life reads the stored flags again.
    preferences->setBool(QString::fromLatin1(PermissionNotifier::kNotificationAskedKey), true);
    ProviderSubscription again = container->listen(permissionProvider, [](const auto&, const auto&) {});
    const std::shared_ptr<PermissionNotifier> next = container->read(permissionProvider);
    const PermissionState state = settledState(*next);
    EXPECT_TRUE(state.locationPermissionAsked);
    EXPECT_TRUE(state.notificationPermissionAsked);
}

// A push client that grants the permission and has a token.
class GrantingPushClient final : public PushMessagingClient {
public:
    QCoro::Task<PushNotificationSettings> notificationSettings() override { co_return PushNotificationSettings{true}; }
    QCoro::Task<PushNotificationSettings> requestPermission() override {
        ++permissionRequests;
        co_return PushNotificationSettings{true};
    }
    QCoro::Task<std::optional<QString>> token() override { co_return QStringLiteral("device-token"); }
    void setUpListeners() override {}
    int permissionRequests = 0;
};

std::optional<bool> requestNotificationsOn(PermissionNotifier& holder, ManualTimerSource& timers) {
    std::optional<bool> granted;
    auto requesting = [&]() -> QCoro::Task<> {
        QCoro::Task<bool> asking = holder.requestNotificationPermission();
        granted = co_await asking;
    };
    QCoro::Task<> task = requesting();
    QElapsedTimer clock;
    clock.start();
    while (!granted && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        timers.advance(Milliseconds(1000));
    }
    return granted;
}

TEST_F(PermissionProviderTest, ANotificationRequestIsRefusedOnTheDesktopAndRemembersTheQuestion) {
    ProviderSubscription watch = container->listen(permissionProvider, [](const auto&, const auto&) {});
    const std::shared_ptr<PermissionNotifier> holder = container->read(permissionProvider);
    settledState(*holder);
    EXPECT_EQ(requestNotificationsOn(*holder, timers), false);
    EXPECT_TRUE(holder->state().notificationPermissionAsked);
    EXPECT_FALSE(holder->state().hasNotificationPermission);
    EXPECT_TRUE(
        PermissionNotifier::storedFlag(*preferences, QString::fromLatin1(PermissionNotifier::kNotificationAskedKey)));
}

TEST_F(PermissionProviderTest, ANotificationRequestAsksTheProgramsNotificationService) {
    auto push = std::make_shared<GrantingPushClient>();
    ContainerOptions options;
    options.timers = &timers;
    options.overrides.push_back(preferenceStoreProvider.overrideWithValue(preferences));
    options.overrides.push_back(notificationServiceProvider.overrideWithValue(std::make_shared<NotificationService>(
        nullptr, [push] { return std::static_pointer_cast<PushMessagingClient>(push); })));
    container.emplace(options);
    ProviderSubscription watch = container->listen(permissionProvider, [](const auto&, const auto&) {});
    const std::shared_ptr<PermissionNotifier> holder = container->read(permissionProvider);
    settledState(*holder);
    EXPECT_EQ(requestNotificationsOn(*holder, timers), true);
    EXPECT_EQ(push->permissionRequests, 1);
    EXPECT_TRUE(holder->state().hasNotificationPermission);
    EXPECT_TRUE(container->read(notificationServiceProvider)->isPushInitialized());
}

// ---- the badge ---------------------------------------------------------------------------

class RecordingBadgeLayer final : public BadgeLayer {
public:
    bool isSupported() const override { return true; }
    void setCount(int count) override { counts.push_back(count); }
    std::vector<int> counts;
};

// A counter that has a value, is still loading, or failed.
struct CounterOutcome {
    enum Kind { value, loading, failed } kind = value;
    int count = 0;
};

QCoro::Task<int> counterResult(CounterOutcome outcome, TimerSource& timers) {
    if (outcome.kind == CounterOutcome::failed) {
        throw std::runtime_error("unavailable");
    }
    if (outcome.kind == CounterOutcome::loading) {
        QCoro::Task<> waiting = delay(Milliseconds(3600000), timers);
        co_await waiting;
    }
    co_return outcome.count;
}

class ScriptedUnreadCount final : public UnreadCount {
public:
    ScriptedUnreadCount(CounterOutcome outcome, TimerSource& timers) : outcome_(outcome), timers_(timers) {}
    QCoro::Task<int> build() override { return counterResult(outcome_, timers_); }

private:
    CounterOutcome outcome_;
    TimerSource& timers_;
};

TEST(BadgeSyncProviderTest, TheBadgeIsTheSumOfTheCountsWithLoadingOrFailedCountingZero) {
    using K = CounterOutcome;
    const struct {
        const char* name;
        CounterOutcome messages;
        CounterOutcome notifications;
        int expected;
    } cases[] = {
        {"both known", {K::value, 3}, {K::value, 4}, 7},
        {"messages loading", {K::loading}, {K::value, 4}, 4},
        {"messages failed", {K::failed}, {K::value, 4}, 4},
        {"notifications loading", {K::value, 3}, {K::loading}, 3},
        {"notifications failed", {K::value, 3}, {K::failed}, 3},
        {"nothing known", {K::loading}, {K::failed}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimerSource timers;
        // The loading counts' hour-long waits end once the case is over, so their
        // coroutines finish (into a container that is gone) instead of staying suspended.
        struct EndWaits {
            ManualTimerSource& timers;
            ~EndWaits() { timers.advance(Milliseconds(3600000)); }
        } endWaits{timers};
        auto layer = std::make_shared<RecordingBadgeLayer>();
        auto badge = std::make_shared<BadgeService>(layer);
        badge->initialize();
        ContainerOptions options;
        options.timers = &timers;
        options.retry = noRetry();
        options.overrides.push_back(badgeServiceProvider.overrideWithValue(badge));
        const CounterOutcome messages = c.messages;
        const CounterOutcome notifications = c.notifications;
        options.overrides.push_back(unreadCountProvider.overrideWith(
            [messages, &timers] { return std::make_shared<ScriptedUnreadCount>(messages, timers); }));
        options.overrides.push_back(unreadNotificationsCountProvider.overrideWith(
            [notifications, &timers](Ref) { return counterResult(notifications, timers); }));
        ProviderContainer container(options);
        ProviderSubscription watch = container.listen(badgeSyncProvider, [](const auto&, const auto&) {});
        turnEventLoop(timers);

        EXPECT_EQ(container.read(badgeSyncProvider), c.expected);
        ASSERT_FALSE(layer->counts.empty());
        EXPECT_EQ(layer->counts.back(), c.expected);
    }
}

TEST(BadgeSyncProviderTest, TheBadgeFollowsACountThatArrivesLater) {
    ManualTimerSource timers;
    auto layer = std::make_shared<RecordingBadgeLayer>();
    auto badge = std::make_shared<BadgeService>(layer);
    badge->initialize();
    ContainerOptions options;
    options.timers = &timers;
    options.overrides.push_back(badgeServiceProvider.overrideWithValue(badge));
    options.overrides.push_back(unreadCountProvider.overrideWith([&timers] {
        return std::make_shared<ScriptedUnreadCount>(CounterOutcome{CounterOutcome::value, 3}, timers);
    }));
    options.overrides.push_back(unreadNotificationsCountProvider.overrideWith([&timers](Ref) -> QCoro::Task<int> {
        QCoro::Task<> waiting = delay(Milliseconds(500), timers);
        co_await waiting;
        co_return 4;
    }));
    ProviderContainer container(options);
    ProviderSubscription watch = container.listen(badgeSyncProvider, [](const auto&, const auto&) {});
    turnEventLoop(timers);
    EXPECT_EQ(container.read(badgeSyncProvider), 3);

    timers.advance(Milliseconds(500));
    turnEventLoop(timers);
    EXPECT_EQ(container.read(badgeSyncProvider), 7);
    EXPECT_EQ(layer->counts.back(), 7);
}

}  // namespace
}  // namespace calvora
