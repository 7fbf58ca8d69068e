#include "core/services/notification_service.h"
#include "core/services/permission_service.h"
#include "services_test_support.h"

#include "core/async/run_task.h"
#include "core/storage/preference_store.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calvora {
namespace {

using testing::Gate;

class ScriptedLocation final : public LocationPlatform {
public:
    LocationPermission current = LocationPermission::Denied;
    LocationPermission answer = LocationPermission::WhileInUse;
    Gate* holdCheck = nullptr;
    int requests = 0;

    QCoro::Task<LocationPermission> checkPermission() override {
        if (holdCheck) {
            co_await holdCheck->wait();
        }
        co_return current;
    }
    QCoro::Task<LocationPermission> requestPermission() override {
        ++requests;
        co_return answer;
    }
    QCoro::Task<bool> isLocationServiceEnabled() override { co_return true; }
    QCoro::Task<bool> openLocationSettings() override { co_return false; }
};

class PermissionNotifierTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PreferenceStore preferences{dir.path()};
    std::shared_ptr<ScriptedLocation> location = std::make_shared<ScriptedLocation>();
    ManualTimerSource timers;

    PermissionNotifier::Dependencies deps(NotificationPermissionRequest request = {}) {
        return {&preferences, location, {}, std::move(request), &timers};
    }
};

TEST_F(PermissionNotifierTest, StoredFlagsCountOnlyAsTrueOrTheTextTrue) {
    struct Case {
        std::function<void(PreferenceStore&)> write;
        bool set;
    };
    const QString key = QString::fromLatin1(PermissionNotifier::kLocationAskedKey);
    const std::vector<Case> cases{
        {[&](PreferenceStore& p) { p.setBool(key, true); }, true},
        {[&](PreferenceStore& p) { p.setString(key, QStringLiteral("true")); }, true},
        {[&](PreferenceStore& p) { p.setString(key, QStringLiteral("TRUE")); }, false},
        {[&](PreferenceStore& p) { p.setString(key, QStringLiteral("yes")); }, false},
        {[&](PreferenceStore& p) { p.setInt(key, 1); }, false},
        {[&](PreferenceStore& p) { p.setBool(key, false); }, false},
        {[&](PreferenceStore& p) { p.remove(key); }, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].write(preferences);
        EXPECT_EQ(PermissionNotifier::storedFlag(preferences, key), cases[i].set) << "case " << i;
    }
}

TEST_F(PermissionNotifierTest, LoadingUntilInitialisedThenFlagsAsStored) {
    preferences.setString(QString::fromLatin1(PermissionNotifier::kNotificationAskedKey), QStringLiteral("true"));
    location->current = LocationPermission::Always;
    Gate gate;
    location->holdCheck = &gate;
    PermissionNotifier notifier(deps());
    const PermissionState initial = notifier.build();
    EXPECT_EQ(initial, PermissionState{});
    EXPECT_TRUE(initial.isLoading);
    EXPECT_EQ(notifier.state(), PermissionState{});  // still reading
    gate.open();
    EXPECT_EQ(notifier.state(), (PermissionState{false, true, true, false, false}));
}

TEST_F(PermissionNotifierTest, LocationAnswersCountAsGrantedOrNot) {
    struct Case {
        LocationPermission answer;
        bool granted;
    };
    for (const Case& c : {Case{LocationPermission::WhileInUse, true}, Case{LocationPermission::Always, true},
                          Case{LocationPermission::Denied, false}, Case{LocationPermission::DeniedForever, false},
                          Case{LocationPermission::UnableToDetermine, false}}) {
        location->answer = c.answer;
        PermissionNotifier notifier(deps());
        notifier.build();
        EXPECT_EQ(runTask(notifier.requestLocationPermission()), c.granted);
        EXPECT_EQ(notifier.state().hasLocationPermission, c.granted);
        EXPECT_TRUE(notifier.state().locationPermissionAsked);
    }
    EXPECT_EQ(preferences.getBool(QString::fromLatin1(PermissionNotifier::kLocationAskedKey)), true);
}

TEST_F(PermissionNotifierTest, RequestDuringInitialisationKeepsItsAskedFlag) {
    Gate gate;
    location->holdCheck = &gate;
    PermissionNotifier notifier(deps());
    notifier.build();
    EXPECT_TRUE(runTask(notifier.requestLocationPermission()));
    gate.open();
    EXPECT_TRUE(notifier.state().locationPermissionAsked);
    EXPECT_FALSE(notifier.state().isLoading);
}

TEST_F(PermissionNotifierTest, DesktopNotificationRequestFailsAndMarksAsked) {
    NotificationService service({}, {}, nullptr);
    PermissionNotifier notifier(deps([&service] { return service.initialize(true); }));
    notifier.build();
    QSignalSpy changes(&notifier, &PermissionNotifier::stateChanged);
    EXPECT_FALSE(runTask(notifier.requestNotificationPermission(), {.fakeTimers = &timers}));
    EXPECT_TRUE(notifier.state().notificationPermissionAsked);
    EXPECT_FALSE(notifier.state().hasNotificationPermission);
    EXPECT_EQ(preferences.getBool(QString::fromLatin1(PermissionNotifier::kNotificationAskedKey)), true);
    EXPECT_GE(changes.count(), 1);
}

TEST_F(PermissionNotifierTest, NotificationRequestThatNeverAnswersGivesUpAfterEightSeconds) {
    Gate never;
    PermissionNotifier notifier(deps([&never]() -> QCoro::Task<> { co_await never.wait(); }));
    notifier.build();
    EXPECT_FALSE(runTask(notifier.requestNotificationPermission(), {.fakeTimers = &timers}));
    EXPECT_TRUE(notifier.state().notificationPermissionAsked);
    EXPECT_EQ(timers.elapsed(), PermissionNotifier::kNotificationRequestLimit);
    // The platform answers after all: the request it held ends (nothing else could end
    // it), and the answer that came too late changes nothing.
    ASSERT_TRUE(never.isWaiting());
    never.open();
    EXPECT_FALSE(notifier.state().hasNotificationPermission);

    PermissionNotifier granted(deps([]() -> QCoro::Task<> { co_return; }));
    granted.build();
    EXPECT_TRUE(runTask(granted.requestNotificationPermission(), {.fakeTimers = &timers}));
    EXPECT_TRUE(granted.state().hasNotificationPermission);
}

TEST(DeviceCapabilities, DesktopHasNoneAndProbesOnce) {
    DeviceCapabilitiesService desktop;
    const QMap<QString, bool> none{{"hasCamera", false}, {"hasAR", false}, {"hasLiDAR", false}, {"hasMLKit", false}};
    EXPECT_EQ(runTask(desktop.detectCapabilities()), none);

    int probes = 0;
    const DeviceCapabilitiesService::Probe yes = [&probes]() -> QCoro::Task<bool> {
        ++probes;
        co_return true;
    };
    const DeviceCapabilitiesService::Probe broken = []() -> QCoro::Task<bool> {
        throw std::runtime_error("probe failed");
        co_return true;
    };
    DeviceCapabilitiesService service({yes, broken, yes, {}});
    const QMap<QString, bool> expected{{"hasCamera", true}, {"hasAR", false}, {"hasLiDAR", true}, {"hasMLKit", false}};
    EXPECT_EQ(runTask(service.detectCapabilities()), expected);
    EXPECT_EQ(runTask(service.detectCapabilities()), expected);
    EXPECT_EQ(probes, 2);
}

TEST(SmallDesktopServices, HooksCompleteAndSignupSourceNamesLinux) {
    EXPECT_NO_THROW(runTask(HapticService::lightImpact()));
    EXPECT_NO_THROW(runTask(HapticService::error()));
    EXPECT_NO_THROW(runTask(AppReviewService::onQuoteSent()));
    EXPECT_NO_THROW(runTask(AppReviewService::onPaymentReceived()));
    EXPECT_EQ(GtagService::signupSource(), (Json{{"platform", "linux"}}));
    EXPECT_EQ(GtagService::signupSourceJson(), QStringLiteral(R"({"platform":"linux"})"));
}

}  // namespace
}  // namespace calvora
