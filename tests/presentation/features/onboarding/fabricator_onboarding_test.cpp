// The onboarding tour: pages and controls, the seeded picks, what completing saves (and
// what it leaves alone), the routes it leaves for; and the feature interest catalogue.

#include "onboarding_harness.h"
#include "presentation/features/onboarding/onboarding_texts.h"
#include "presentation/features/onboarding/providers/fabricator_onboarding_provider.h"
#include "presentation/features/onboarding/screens/fabricator_onboarding_screen.h"
#include "presentation/features/onboarding/utils/feature_interest_catalog.h"
#include "presentation/common/account_kit/widgets/page_kit.h"
#include "presentation/features/settings/utils/company_module_labels.h"
#include "core/async/run_task.h"
#include "core/storage/preference_store_provider.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace calvora::screen_testing {
namespace {

const QStringList kRecommended = {QStringLiteral("workflow"), QStringLiteral("calendar"),
                                  QStringLiteral("email_account"), QStringLiteral("document_templates"),
                                  QStringLiteral("import_data")};

Json companyReply(const QStringList& disabled) {
    Json modules = Json::array();
    for (const QString& key : disabled) {
        modules.push_back(key.toStdString());
    }
    return Json{{"success", true}, {"data", {{"id", 7}, {"name", "Stone Works"}, {"disabled_modules", modules}}}};
}

FabricatorOnboardingScreen* openTour(ScreenHarness& h, const QStringList& disabled = {}) {
    h.backend.on(QStringLiteral("PUT /companies/7/settings/onboarding"), Answer::ok(Json{{"success", true}}));
    h.backend.on(QStringLiteral("PUT /companies/7"), [](const SeenRequest& r) {
        QStringList sent;
        for (const Json& key : r.body["disabled_modules"]) {
            sent.append(QString::fromStdString(key.get<std::string>()));
        }
        return Answer::ok(companyReply(sent));
    });
    h.open(QStringLiteral("/"));
    AuthUser user = makeUser(true);
    AuthCompany company = *user.company;
    company.disabledModules = disabled;
    user.company = company;
    h.signIn(user);
    h.router().go(QStringLiteral("/fabricator-onboarding"));
    h.settle();
    return h.page<FabricatorOnboardingScreen>();
}

void press(ScreenHarness& h, QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    h.settle();
}

void goToPage(ScreenHarness& h, FabricatorOnboardingScreen* screen, int page) {
    while (screen->currentPage() < page) {
        press(h, screen->mainButton()->button());
    }
}

class FabricatorOnboardingTest : public ::testing::Test {
protected:
    FabricatorOnboardingScreen* open(const QStringList& disabled = {}) { return openTour(h, disabled); }
    void press(QWidget* button) { screen_testing::press(h, button); }
    void goToPage(FabricatorOnboardingScreen* screen, int page) { screen_testing::goToPage(h, screen, page); }
    QStringList sentInterests() {
        const QList<SeenRequest> sent = h.backend.requests(QStringLiteral("PUT /companies/7/settings/onboarding"));
        if (sent.isEmpty()) {
            return {QStringLiteral("<nothing sent>")};
        }
        QStringList keys;
        for (const Json& key : sent.last().body["feature_interests"]) {
            keys.append(QString::fromStdString(key.get<std::string>()));
        }
        return keys;
    }
    bool tourDone() {
        return h.preferences().getBool(QStringLiteral("fabricator_onboarding_completed")).value_or(false);
    }

    ScreenHarness h{onboardingOptions()};
};

TEST_F(FabricatorOnboardingTest, PagesCounterBackArrowAndTheMainButton) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->counterText(), QStringLiteral("1 / 8"));
    EXPECT_FALSE(screen->backButton()->isVisible());
    EXPECT_EQ(screen->mainButton()->button()->text(), QStringLiteral("Next"));
    for (int page = 1; page < FabricatorOnboardingScreen::kPageCount; ++page) {
        press(screen->mainButton()->button());
        EXPECT_EQ(screen->currentPage(), page);
        EXPECT_TRUE(screen->backButton()->isVisible());
        EXPECT_EQ(screen->dots()->current(), page);
    }
    // Next on pages 0-6 never completed the tour.
    EXPECT_TRUE(h.backend.requests().isEmpty());
    EXPECT_FALSE(tourDone());
    EXPECT_EQ(screen->counterText(), QStringLiteral("8 / 8"));
    EXPECT_EQ(screen->mainButton()->button()->text(), QStringLiteral("Create your first project"));
    press(screen->backButton());
    EXPECT_EQ(screen->currentPage(), 6);
    press(screen->mainButton()->button());

    press(screen->mainButton()->button());
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/projects/create"); }));
    EXPECT_TRUE(h.router().canPop());
    h.router().pop();
    EXPECT_EQ(h.location(), QStringLiteral("/dashboard"));
    EXPECT_TRUE(tourDone());
    EXPECT_TRUE(h.container().read(fabricatorOnboardingNotifierProvider));
}

TEST_F(FabricatorOnboardingTest, SkipAtOnceSavesTheRecommendedPicksAndNoModules) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->picks(), kRecommended);
    press(screen->skipButton());
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(sentInterests(), kRecommended);
    EXPECT_TRUE(h.backend.requests(QStringLiteral("PUT /companies/7")).isEmpty());
    EXPECT_TRUE(tourDone());
}

TEST_F(FabricatorOnboardingTest, NoPicksSendNothingAndHideTheList) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    goToPage(screen, 5);
    for (const QString& key : kRecommended) {
        press(screen->featureTile(key));
    }
    EXPECT_TRUE(screen->picks().isEmpty());
    press(screen->featureTile(QStringLiteral("webhooks")));
    press(screen->featureTile(QStringLiteral("sms")));
    EXPECT_EQ(screen->picks(), (QStringList{QStringLiteral("webhooks"), QStringLiteral("sms")}));
    EXPECT_TRUE(screen->featureTile(QStringLiteral("sms"))->isSelected());
    press(screen->featureTile(QStringLiteral("webhooks")));
    press(screen->featureTile(QStringLiteral("sms")));
    goToPage(screen, 7);
    EXPECT_FALSE(screen->picksBlock()->isVisible());
    press(screen->mainButton()->button());
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/projects/create"); }));
    EXPECT_EQ(sentInterests(), QStringList{QStringLiteral("<nothing sent>")});
    EXPECT_TRUE(tourDone());
}

TEST(FabricatorOnboardingModulesTest, ModulesAreSentOnlyWhenTheSetChanged) {
    struct Case {
        const char* name;
        QStringList initial;
        QStringList toggles;  // each flips that module's switch once
        std::optional<QStringList> sent;
    };
    const Case cases[] = {
        {"off and on again", {}, {QStringLiteral("reminders"), QStringLiteral("reminders")}, std::nullopt},
        {"switched off",
         {},
         {QStringLiteral("mail"), QStringLiteral("whatsapp")},
         QStringList{QStringLiteral("mail"), QStringLiteral("whatsapp")}},
        {"turned back on",
         {QStringLiteral("orders"), QStringLiteral("quickbooks")},
         {QStringLiteral("orders")},
         QStringList{QStringLiteral("quickbooks")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness h(onboardingOptions());
        auto* screen = openTour(h, c.initial);
        ASSERT_NE(screen, nullptr);
        goToPage(h, screen, 6);
        for (const QString& key : c.initial) {
            EXPECT_FALSE(screen->moduleSwitch(key)->isChecked());
        }
        for (const QString& key : c.toggles) {
            press(h, screen->moduleSwitch(key));
        }
        press(h, screen->skipButton());
        ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));
        const QList<SeenRequest> updates = h.backend.requests(QStringLiteral("PUT /companies/7"));
        if (!c.sent) {
            EXPECT_TRUE(updates.isEmpty());
            continue;
        }
        ASSERT_EQ(updates.size(), 1);
        Json expected = Json::array();
        for (const QString& key : *c.sent) {
            expected.push_back(key.toStdString());
        }
        EXPECT_EQ(updates[0].body, (Json{{"disabled_modules", expected}}));
        EXPECT_EQ(h.session().company()->disabledModules, *c.sent);
    }
}

TEST_F(FabricatorOnboardingTest, APickOpensItsRouteAndFailedSavesDoNotStopTheTour) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    h.backend.on(QStringLiteral("PUT /companies/7/settings/onboarding"), Answer::fail(500));
    goToPage(screen, 5);
    press(screen->featureTile(QStringLiteral("drive")));
    goToPage(screen, 7);
    ASSERT_TRUE(screen->picksBlock()->isVisible());
    QStringList rows;
    for (SelectableCard* row : screen->pickRows()) {
        rows.append(row->objectName());
    }
    // In catalogue order, not in the order picked.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("workflow"), QStringLiteral("calendar"), QStringLiteral("drive"),
                                 QStringLiteral("email_account"), QStringLiteral("document_templates"),
                                 QStringLiteral("import_data")}));
    press(screen->pickRows()[2]);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/settings/company-files?companyId=7"); }));
    EXPECT_EQ(h.backend.requests(QStringLiteral("PUT /companies/7/settings/onboarding")).size(), 1);
    EXPECT_TRUE(tourDone());
}

TEST(FabricatorOnboardingFlagTest, EachContainerReadsAndWritesTheFlagInItsOwnStore) {
    const QString key = QString::fromLatin1(OnboardingPreferences::kFabricatorOnboardingCompleted);
    QTemporaryDir doneDir;
    QTemporaryDir freshDir;
    auto done = std::make_shared<PreferenceStore>(doneDir.path());
    auto fresh = std::make_shared<PreferenceStore>(freshDir.path());
    ASSERT_TRUE(done->setBool(key, true));
    ProviderContainer finished(ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(done)}});
    ProviderContainer firstRun(ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(fresh)}});
    EXPECT_TRUE(runTask(finished.future(fabricatorOnboardingCompletedProvider)));
    EXPECT_FALSE(runTask(firstRun.future(fabricatorOnboardingCompletedProvider)));

    runTask(firstRun.notifier(fabricatorOnboardingNotifierProvider).completeOnboarding());
    EXPECT_TRUE(firstRun.read(fabricatorOnboardingNotifierProvider));
    EXPECT_EQ(fresh->getBool(key), true);
    EXPECT_EQ(done->keys(), QStringList{key});
}

TEST(FeatureInterestCatalogTest, OrderRoutesAndFixedTitles) {
    const AppLocalizations english{Locale(QStringLiteral("en"), QStringLiteral("US"))};
    const QList<FeatureInterest> plain = featureInterestCatalog(english);
    ASSERT_EQ(plain.size(), 26);
    EXPECT_EQ(plain, featureInterestCatalog(english));
    EXPECT_EQ(recommendedFeatureInterestKeys(english), kRecommended);
    // The groups stand together, in order.
    int group = 0;
    for (const FeatureInterest& entry : plain) {
        ASSERT_GE(int(entry.group), group) << entry.key.toStdString();
        group = int(entry.group);
    }
    const QList<FeatureInterest> withCompany = featureInterestCatalog(english, QStringLiteral("77"));
    for (int i = 0; i < plain.size(); ++i) {
        if (plain[i].key == u"drive") {
            EXPECT_EQ(plain[i].route, QStringLiteral("/settings/company-files?companyId="));
            EXPECT_EQ(withCompany[i].route, QStringLiteral("/settings/company-files?companyId=77"));
        } else {
            EXPECT_EQ(plain[i], withCompany[i]);
        }
    }
    const struct {
        const char* language;
        const char* webhooks;
    } languages[] = {{"en", "Webhooks"}, {"pt", "Webhooks"}, {"es", "Webhooks"}, {"it", "Webhook"}};
    for (const auto& language : languages) {
        const AppLocalizations l10n{Locale(QString::fromLatin1(language.language))};
        QMap<QString, QString> titles;
        for (const FeatureInterest& entry : featureInterestCatalog(l10n)) {
            titles[entry.key] = entry.title;
        }
        EXPECT_EQ(titles[QStringLiteral("webhooks")], QString::fromLatin1(language.webhooks)) << language.language;
        EXPECT_EQ(titles[QStringLiteral("visualizer")], QStringLiteral("Space Visualizer"));
        EXPECT_EQ(titles[QStringLiteral("google_calendar")], QStringLiteral("Google Calendar"));
        EXPECT_EQ(titles[QStringLiteral("drive")], QStringLiteral("Calvora Drive"));
        EXPECT_EQ(titles[QStringLiteral("quickbooks")], QStringLiteral("QuickBooks"));
        EXPECT_EQ(companyModuleLabel(l10n, QStringLiteral("whatsapp")), QStringLiteral("WhatsApp"));
        EXPECT_EQ(companyModuleLabel(l10n, QStringLiteral("marketplace")), QStringLiteral("Marketplace"));
        EXPECT_EQ(companyModuleLabel(l10n, QStringLiteral("no_such_module")), QStringLiteral("no_such_module"));
    }
}

// The notifier reads the stored flag once the event loop turns. A provider that goes
// before that turn (here with its container) ends that read with it: nothing is left
// waiting, and the notifier is freed.
TEST(FabricatorOnboardingNotifierTest, ThePendingReadOfTheFlagEndsWithTheProvider) {
    QTemporaryDir dir;
    auto store = std::make_shared<PreferenceStore>(dir.path());
    ASSERT_TRUE(store->setBool(QString::fromLatin1(OnboardingPreferences::kFabricatorOnboardingCompleted), true));
    ManualTimerSource timers;
    auto makeContainer = [&] {
        ContainerOptions options;
        options.timers = &timers;
        options.overrides.push_back(preferenceStoreProvider.overrideWithValue(store));
        return std::make_unique<ProviderContainer>(std::move(options));
    };

    auto turned = makeContainer();
    EXPECT_FALSE(turned->read(fabricatorOnboardingNotifierProvider));
    timers.advance(Milliseconds(0));
    EXPECT_TRUE(turned->read(fabricatorOnboardingNotifierProvider));
    turned.reset();

    auto ended = makeContainer();
    EXPECT_FALSE(ended->read(fabricatorOnboardingNotifierProvider));
    const std::weak_ptr<const detail::NotifierBase> notifier =
        detail::holdNotifier(ended->notifier(fabricatorOnboardingNotifierProvider));
    ended.reset();
    EXPECT_TRUE(notifier.expired());
    EXPECT_EQ(timers.pendingCount(), 0);
}

}  // namespace
}  // namespace calvora::screen_testing
