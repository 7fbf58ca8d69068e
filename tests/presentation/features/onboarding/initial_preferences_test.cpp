// The initial preferences: what is proposed (stored settings before detection), the
// selectors' edge cases, and the confirmation with its route, language switch and failure.

#include "presentation/common/views/haptic_controls.h"
#include "presentation/features/onboarding/onboarding_screens.h"
#include "presentation/features/settings/providers/user_settings_provider.h"
#include "session/auth/auth_carry_over.h"
#include "presentation/features/onboarding/screens/initial_preferences_screen.h"
#include "presentation/common/account_kit/widgets/page_kit.h"
#include "onboarding_harness.h"
#include "support/qt_printers.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calvora::screen_testing {
namespace {

Json settingsReplyFrom(const SeenRequest& request) {
    Json settings = request.body;
    settings.erase("confirm_settings");
    return Json{{"success", true}, {"data", {{"settings", settings}}}};
}

class InitialPreferencesTest : public ::testing::Test {
protected:
    InitialPreferencesScreen* openWith(Json detected, bool withCompany = false) {
        h.services->detected = std::move(detected);
        h.backend.on(QStringLiteral("PUT /auth/settings"),
                     [](const SeenRequest& r) { return Answer::ok(settingsReplyFrom(r)); });
        h.open(QStringLiteral("/"));
        h.signIn(makeUser(withCompany), true);
        h.router().go(QStringLiteral("/initial-preferences"));
        h.settle();
        auto* screen = h.page<InitialPreferencesScreen>();
        EXPECT_TRUE(screen && h.waitFor([&] { return screen->isReady(); }));
        return screen;
    }

    QStringList chipLabels(InitialPreferencesScreen* screen) {
        QStringList labels;
        for (ChipButton* chip : screen->currencyChips()) {
            labels.append(chip->text());
        }
        return labels;
    }

    ScreenHarness h{onboardingOptions()};
};

TEST_F(InitialPreferencesTest, StoredSettingsAreShownWithoutDetection) {
    UserSettings stored;
    stored.locale = QStringLiteral("es-ES");
    stored.timezone = QStringLiteral("Europe/Madrid");
    stored.currency = QStringLiteral("EUR");
    stored.measurementUnit = QStringLiteral("imperial");
    h.open(QStringLiteral("/"));
    h.container().read(authCarryOverProvider)->setPrefetchedUserSettings(stored);
    h.signIn(makeUser(false), true);
    ASSERT_TRUE(h.waitFor([&] {
        const auto& value = h.container().read(userSettingsProvider);
        return value.valueOrNull() && value.valueOrNull()->has_value();
    }));
    h.router().go(QStringLiteral("/initial-preferences"));
    h.settle();
    auto* screen = h.page<InitialPreferencesScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(h.waitFor([&] { return screen->isReady(); }));

    EXPECT_EQ(h.services->detections, 0);
    EXPECT_EQ(screen->locale(), QStringLiteral("es-ES"));
    EXPECT_TRUE(screen->languageRows()[2]->isChecked());
    EXPECT_EQ(screen->timezoneBox()->currentData().toString(), QStringLiteral("Europe/Madrid"));
    EXPECT_EQ(screen->timezoneBox()->count(), 11);
    EXPECT_EQ(chipLabels(screen),
              (QStringList{QStringLiteral("R$ BRL"), QStringLiteral("$ USD"), QStringLiteral("€ EUR"),
                           QStringLiteral("$ MXN"), QStringLiteral("$ CAD"), QStringLiteral("£ GBP")}));
    EXPECT_TRUE(screen->currencyChips()[2]->isSelected());
    EXPECT_TRUE(screen->unitOptions()[1]->isSelected());
    EXPECT_FALSE(screen->unitOptions()[0]->isSelected());
}

TEST_F(InitialPreferencesTest, DetectedValuesOutsideTheListsAndMissingKeys) {
    auto* screen = openWith(Json{{"locale", "fr-FR"}, {"timezone", "Asia/Tokyo"}, {"currency", "AUD"}});
    ASSERT_NE(screen, nullptr);
    // French selects no language row; a zone outside the list comes first under its own name.
    for (QRadioButton* row : screen->languageRows()) {
        EXPECT_FALSE(row->isChecked());
    }
    EXPECT_EQ(screen->timezoneBox()->count(), 12);
    EXPECT_EQ(screen->timezoneBox()->itemText(0), QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(screen->timezoneBox()->currentIndex(), 0);
    EXPECT_EQ(chipLabels(screen).size(), 7);
    EXPECT_EQ(chipLabels(screen).first(), QStringLiteral("$ AUD"));
    EXPECT_TRUE(screen->currencyChips().first()->isSelected());
    // The unit was not detected: the starting value stays.
    EXPECT_EQ(screen->measurementUnit(), QStringLiteral("metric"));

    // Tapping the selected chip changes nothing; another chip moves the selection.
    QTest::mouseClick(screen->currencyChips().first(), Qt::LeftButton);
    EXPECT_EQ(screen->currency(), QStringLiteral("AUD"));
    QTest::mouseClick(screen->currencyChips()[3], Qt::LeftButton);  // EUR
    EXPECT_EQ(screen->currency(), QStringLiteral("EUR"));
    EXPECT_EQ(chipLabels(screen).size(), 6);
    QTest::mouseClick(screen->unitOptions()[1], Qt::LeftButton);
    EXPECT_EQ(screen->measurementUnit(), QStringLiteral("imperial"));

    // Confirming saves the French locale as it is and switches the program to English (US).
    QTest::mouseClick(screen->confirmButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/company/setup"); }));
    const QList<SeenRequest> sent = h.backend.requests(QStringLiteral("PUT /auth/settings"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].body["locale"], "fr-FR");
    EXPECT_EQ(sent[0].body["timezone"], "Asia/Tokyo");
    EXPECT_EQ(sent[0].body["currency"], "EUR");
    EXPECT_EQ(sent[0].body["measurement_unit"], "imperial");
    EXPECT_EQ(sent[0].body["confirm_settings"], true);
    EXPECT_EQ(sent[0].body["needs_settings_confirmation"], false);
    EXPECT_EQ(sent[0].body["default_rounding"], "1/8");
    EXPECT_EQ(sent[0].body["default_counter_depth"], 25.5);
    EXPECT_EQ(sent[0].body["theme"], "system");
    ASSERT_EQ(h.services->localesSet.size(), 1);
    EXPECT_EQ(h.services->localesSet[0], AppLocale::enUS);
    EXPECT_FALSE(h.session().needsSettingsConfirmation);
}

TEST_F(InitialPreferencesTest, SkipSavesWhatIsShownAndAShopUserGoesToTheDashboard) {
    auto* screen = openWith(Json{{"locale", "pt-BR"},
                                 {"timezone", "America/Sao_Paulo"},
                                 {"currency", "BRL"},
                                 {"measurement_unit", "metric"}},
                            true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->languageRows()[0]->isChecked());
    QTest::mouseClick(screen->skipButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));
    const Json sent = h.backend.requests(QStringLiteral("PUT /auth/settings")).value(0).body;
    EXPECT_EQ(sent["locale"], "pt-BR");
    EXPECT_EQ(sent["currency"], "BRL");
    EXPECT_EQ(h.services->localesSet.value(0), AppLocale::ptBR);
}

TEST_F(InitialPreferencesTest, AFailedSaveShowsTheMessageAndStays) {
    h.open(QStringLiteral("/"));
    h.backend.on(QStringLiteral("PUT /auth/settings"), Answer::fail(500, Json{{"message", "Server error"}}));
    h.signIn(makeUser(false), true);
    h.router().go(QStringLiteral("/initial-preferences"));
    h.settle();
    auto* screen = h.page<InitialPreferencesScreen>();
    ASSERT_TRUE(screen && h.waitFor([&] { return screen->isReady(); }));
    QTest::mouseClick(screen->confirmButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return !h.snackText().isEmpty(); }));
    EXPECT_EQ(h.snackText(), QStringLiteral("Error saving settings. Please try again."));
    h.settle();
    EXPECT_EQ(h.location(), QStringLiteral("/initial-preferences"));
    EXPECT_FALSE(screen->isSaving());
    EXPECT_TRUE(screen->confirmButton()->button()->isEnabled());
    EXPECT_TRUE(h.session().needsSettingsConfirmation);
    EXPECT_TRUE(h.services->localesSet.isEmpty());
}

}  // namespace
}  // namespace calvora::screen_testing
