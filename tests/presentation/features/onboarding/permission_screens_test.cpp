// The permission requests of the first run: one request per press, the route after the
// request whatever the answer, the disabled location service, and the texts by user.

#include "presentation/features/onboarding/onboarding_screens.h"
#include "presentation/features/onboarding/screens/permission_request_scaffold.h"
#include "presentation/features/onboarding/screens/permission_screens.h"
#include "presentation/common/account_kit/widgets/page_kit.h"
#include "onboarding_harness.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calvora::screen_testing {
namespace {

using namespace std::chrono_literals;

void pressContinue(PermissionRequestScaffold* scaffold) {
    QTest::mouseClick(scaffold->continueButton()->button(), Qt::LeftButton);
}

struct RouteCase {
    const char* name;
    bool withCompany;
    UserType type;
    QString expected;
};

const RouteCase kRouteCases[] = {
    {"shop user", true, UserType::fabricator, QStringLiteral("/dashboard")},
    {"fabricator without company", false, UserType::fabricator, QStringLiteral("/company/setup")},
    {"homeowner", false, UserType::homeowner, QStringLiteral("/")},
};

TEST(LocationPermissionScreenTest, OnePressOneRequestThenTheNextRouteWhateverTheAnswer) {
    for (const RouteCase& c : kRouteCases) {
        SCOPED_TRACE(c.name);
        ScreenHarness h(onboardingOptions());
        h.locationPlatform->requestTakes = 1000ms;
        h.locationPlatform->answer = LocationPermission::Denied;
        h.open(QStringLiteral("/location-permission"));
        h.signIn(makeUser(c.withCompany, c.type));
        auto* screen = h.page<LocationPermissionScreen>();
        ASSERT_NE(screen, nullptr);

        pressContinue(screen->scaffold());
        h.settle();
        EXPECT_TRUE(screen->isRequesting());
        EXPECT_TRUE(screen->scaffold()->isLoading());
        EXPECT_EQ(screen->scaffold()->continueButton()->button()->text(), QStringLiteral("Loading..."));
        pressContinue(screen->scaffold());
        h.settle();

        ASSERT_TRUE(h.waitFor([&] { return h.location() == c.expected; }));
        EXPECT_EQ(h.locationPlatform->requests, 1);
        EXPECT_TRUE(h.permissions().state().locationPermissionAsked);
        EXPECT_FALSE(h.permissions().state().hasLocationPermission);
    }
}

TEST(LocationPermissionScreenTest, DisabledServiceOffersTheSettingsAndStays) {
    for (const bool openSettings : {false, true}) {
        SCOPED_TRACE(openSettings ? "open settings" : "cancel");
        ScreenHarness h(onboardingOptions());
        h.locationPlatform->serviceEnabled = false;
        h.open(QStringLiteral("/location-permission"));
        h.signIn(makeUser(true));
        auto* screen = h.page<LocationPermissionScreen>();
        ASSERT_NE(screen, nullptr);

        pressContinue(screen->scaffold());
        ASSERT_TRUE(h.waitFor([&] { return h.confirmationOpen(); }));
        ASSERT_TRUE(h.answerConfirmation(openSettings));
        ASSERT_TRUE(h.waitFor([&] { return !screen->isRequesting(); }));

        EXPECT_EQ(h.location(), QStringLiteral("/location-permission"));
        EXPECT_EQ(h.locationPlatform->settingsOpened, openSettings ? 1 : 0);
        EXPECT_EQ(h.locationPlatform->requests, 0);
        EXPECT_FALSE(h.permissions().state().locationPermissionAsked);
        EXPECT_TRUE(screen->scaffold()->continueButton()->button()->isEnabled());
    }
}

TEST(NotificationPermissionScreenTest, TextsFollowTheSessionAndContinueMovesOn) {
    struct Case {
        const char* name;
        bool withCompany;
        QString description;
        QStringList benefits;
        QString route;
    };
    const Case cases[] = {
        {"shop user",
         true,
         QStringLiteral("Turn on notifications to know right away when a client accepts a quote, sends you a message "
                        "or asks for a quote on your website."),
         {QStringLiteral("Messages from your clients"), QStringLiteral("When a client accepts a quote"),
          QStringLiteral("New quote requests from your website")},
         QStringLiteral("/dashboard")},
        {"other user",
         false,
         QStringLiteral("Enable notifications to receive important updates about your orders, messages, and new "
                        "available pieces."),
         {QStringLiteral("Know when your messages are received"), QStringLiteral("Track the status of your orders"),
          QStringLiteral("Get notified about new pieces in your area")},
         QStringLiteral("/company/setup")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness h(onboardingOptions());
        h.open(QStringLiteral("/notification-permission"));
        h.signIn(makeUser(c.withCompany));
        h.settle();
        auto* screen = h.page<NotificationPermissionScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->scaffold()->titleLabel()->text(), QStringLiteral("Stay in the loop"));
        EXPECT_EQ(screen->scaffold()->descriptionLabel()->text(), c.description);
        EXPECT_EQ(screen->scaffold()->benefitTexts(), c.benefits);

        pressContinue(screen->scaffold());
        ASSERT_TRUE(h.waitFor([&] { return h.location() == c.route; }));
        EXPECT_TRUE(h.permissions().state().notificationPermissionAsked);
    }
}

}  // namespace
}  // namespace calvora::screen_testing
