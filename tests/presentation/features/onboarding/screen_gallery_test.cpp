// Pictures of the first-run and profile screens in the light and dark theme, for looking at
// them. Disabled in the suite; run by hand with
//   onboarding_screens_tests --gtest_also_run_disabled_tests --gtest_filter='*Gallery*'
// which writes PNG files to $CALVORA_SCREENSHOT_DIR (default: the build's "screenshots").

#include "onboarding_harness.h"
#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"
#include "presentation/features/onboarding/screens/fabricator_onboarding_screen.h"
#include "presentation/features/onboarding/screens/initial_preferences_screen.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/page_kit.h"
#include "presentation/common/account_kit/widgets/phone_input_field.h"
#include "presentation/features/profile/profile_screens.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calvora::screen_testing {
namespace {

using namespace std::chrono_literals;

QString galleryDir() {
    QString dir = qEnvironmentVariable("CALVORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("screenshots"));
    }
    QDir().mkpath(dir);
    return dir;
}

HarnessOptions galleryOptions(bool dark) {
    HarnessOptions options;
    options.dark = dark;
    options.size = QSize(1000, 860);
    options.registerScreens = [](AppScreenRegistry& screens) {
        registerOnboardingScreens(screens);
        registerProfileScreens(screens);
    };
    return options;
}

void shoot(ScreenHarness& h, const QString& name, bool dark) {
    h.settle(400ms);
    QTest::qWait(400);  // the page slides run on real time
    const QString path =
        QDir(galleryDir()).filePath(name + (dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png")));
    ASSERT_TRUE(h.grab().save(path)) << path.toStdString();
}

TEST(DISABLED_ScreenGallery, WizardSteps) {
    for (const bool dark : {false, true}) {
        ScreenHarness h(galleryOptions(dark));
        h.backend.on(
            QStringLiteral("GET /user/pending-invitations"),
            Answer::ok(Json{
                {"data",
                 {{"invitations",
                   {{{"company", {{"name", "Marble Inc"}}}, {"inviter", {{"name", "Bo Lee"}}}, {"token", "t"}}}}}}}));
        h.backend.on(QStringLiteral("POST /companies/check-subdomain"),
                     Answer::ok(Json{{"data",
                                      {{"available", false},
                                       {"subdomain", "granite-co"},
                                       {"suggestions", {"granite-co-1", "granite-co-tx", "granitecompany"}}}}}));
        h.open(QStringLiteral("/"));
        h.signIn(makeUser(false));
        h.router().go(QStringLiteral("/company/setup"));
        h.settle();
        auto* wizard = h.page<CompanySetupWizardScreen>();
        ASSERT_NE(wizard, nullptr);
        wizard->nameField()->input()->setFocus();
        QTest::keyClicks(wizard->nameField()->input(), QStringLiteral("Granite Co"));
        h.settle(600ms);
        h.waitFor([&] { return !wizard->isCheckingSubdomain(); });
        shoot(h, QStringLiteral("wizard_1_basic"), dark);
        QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
        QTest::keyClicks(wizard->phoneField()->nationalInput(), QStringLiteral("5551234567"));
        wizard->emailField()->input()->setFocus();
        h.settle();
        shoot(h, QStringLiteral("wizard_2_contact"), dark);
        QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
        AddressDetails place;
        place.street = QStringLiteral("100 Congress Ave");
        place.city = QStringLiteral("Austin");
        place.state = QStringLiteral("TX");
        place.postalCode = QStringLiteral("78701");
        place.country = QStringLiteral("United States");
        place.latitude = 30.2642;
        place.longitude = -97.7446;
        h.services->suggestions = {place};
        wizard->addressField()->input()->setFocus();
        QTest::keyClicks(wizard->addressField()->input(), QStringLiteral("100 Cong"));
        h.settle(600ms);
        h.waitFor([&] { return !wizard->addressField()->suggestions().isEmpty(); });
        wizard->addressField()->choose(0);
        shoot(h, QStringLiteral("wizard_3_address"), dark);
        QTest::mouseClick(wizard->nextButton()->button(), Qt::LeftButton);
        shoot(h, QStringLiteral("wizard_4_review"), dark);
    }
}

TEST(DISABLED_ScreenGallery, TourPreferencesPermissionsAndProfile) {
    for (const bool dark : {false, true}) {
        ScreenHarness h(galleryOptions(dark));
        h.services->detected = Json{{"locale", "en-US"},
                                    {"timezone", "America/Chicago"},
                                    {"currency", "USD"},
                                    {"measurement_unit", "imperial"}};
        h.open(QStringLiteral("/"));
        AuthUser user = makeUser(true);
        user.deletionRequestedAt = DateTime::utc(2026, 1, 31, 12);
        h.signIn(user);
        h.router().go(QStringLiteral("/fabricator-onboarding"));
        h.settle();
        auto* tour = h.page<FabricatorOnboardingScreen>();
        ASSERT_NE(tour, nullptr);
        shoot(h, QStringLiteral("tour_1_welcome"), dark);
        tour->pages()->setCurrentIndex(5, false);
        shoot(h, QStringLiteral("tour_6_features"), dark);
        tour->pages()->setCurrentIndex(6, false);
        shoot(h, QStringLiteral("tour_7_modules"), dark);
        tour->pages()->setCurrentIndex(7, false);
        shoot(h, QStringLiteral("tour_8_ready"), dark);
        h.router().go(QStringLiteral("/initial-preferences"));
        shoot(h, QStringLiteral("initial_preferences"), dark);
        h.router().go(QStringLiteral("/location-permission"));
        shoot(h, QStringLiteral("permission_location"), dark);
        h.router().go(QStringLiteral("/notification-permission"));
        shoot(h, QStringLiteral("permission_notification"), dark);
        h.router().go(QStringLiteral("/settings/profile"));
        shoot(h, QStringLiteral("profile_edit"), dark);
        h.router().push(QStringLiteral("/settings/profile/change-password"));
        shoot(h, QStringLiteral("change_password"), dark);
    }
}

}  // namespace
}  // namespace calvora::screen_testing
