#include "core/async/run_task.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "core/theme/app_theme_notifier.h"

#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace calvora;

namespace {

class AppThemeNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store = std::make_shared<PreferenceStore>(dir.path());
    }
    void TearDown() override {
        subscription.close();
        container.reset();
    }

    // A container on `store` with the `preloaded` theme whose theme holder stays alive, as
    // under the root view.
    AppThemeNotifier& notifier() {
        if (!container) {
            container = std::make_unique<ProviderContainer>(
                ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(store),
                                               preloadedThemeProvider.overrideWithValue(preloaded)}});
            subscription = container->listen(appThemeProvider, [this](const auto&, const ThemeState&) { ++changes; });
        }
        return container->notifier(appThemeProvider);
    }
    ThemeState state() { return container->read(appThemeProvider); }
    // What a fresh start of the program would load.
    ThemeState reloaded() {
        return runTask(AppThemeNotifier::preloadTheme(std::make_shared<PreferenceStore>(dir.path())));
    }

    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> store;
    std::optional<ThemeState> preloaded;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription subscription;
    int changes = 0;
};

TEST_F(AppThemeNotifierTest, BuildsTheDefaultStateWithoutAPreload) {
    EXPECT_EQ(notifier().state(), ThemeState{});
}

TEST_F(AppThemeNotifierTest, PreloadReadsEveryStoredValue) {
    store->setInt("theme_mode", 2);
    store->setString("theme_seed_color", "#4a7c59");
    store->setDouble("theme_font_scale", 1.15);
    store->setDouble("theme_padding_scale", 0.75);
    store->setDouble("theme_radius_scale", 0.0);
    store->setBool("theme_seasonal", true);
    preloaded = runTask(AppThemeNotifier::preloadTheme(store));

    const ThemeState s = notifier().state();
    EXPECT_EQ(s.mode, AppThemeMode::dark);
    EXPECT_EQ(s.themeMode, ThemeMode::dark);
    ASSERT_TRUE(s.seedColor.has_value());
    EXPECT_EQ(s.seedColor->rgba(), 0xFF4A7C59u);
    EXPECT_EQ(s.fontScale, 1.15);
    EXPECT_EQ(s.paddingScale, 0.75);
    EXPECT_EQ(s.radiusScale, 0.0);
    EXPECT_TRUE(s.seasonal);
}

TEST_F(AppThemeNotifierTest, PreloadFallsBackToTheDefaultStateAsAWhole) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
    };
    const Case cases[] = {
        {"mode index 7", [](PreferenceStore& p) { p.setInt("theme_mode", 7); }},
        {"negative mode", [](PreferenceStore& p) { p.setInt("theme_mode", -1); }},
        {"mode as text", [](PreferenceStore& p) { p.setString("theme_mode", "dark"); }},
        {"scale as text", [](PreferenceStore& p) { p.setString("theme_font_scale", "1.2"); }},
        {"seasonal as number", [](PreferenceStore& p) { p.setInt("theme_seasonal", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        auto caseStore = std::make_shared<PreferenceStore>(caseDir.path());
        caseStore->setString("theme_seed_color", "#4A7C59");
        caseStore->setDouble("theme_radius_scale", 2.0);
        caseStore->setBool("theme_halloween", true);
        c.store(*caseStore);
        const ThemeState loaded = runTask(AppThemeNotifier::preloadTheme(caseStore));
        EXPECT_EQ(loaded, ThemeState{});

        ProviderContainer fresh(ContainerOptions{.overrides = {preloadedThemeProvider.overrideWithValue(loaded)}});
        auto keep = fresh.listen(appThemeProvider, [](const auto&, const auto&) {});
        EXPECT_EQ(fresh.read(appThemeProvider), ThemeState{});
    }
}

TEST_F(AppThemeNotifierTest, PreloadDetailsOfSingleValues) {
    // The earlier seasonal switch counts only when the new one is absent.
    store->setBool("theme_halloween", true);
    EXPECT_TRUE(AppThemeNotifier::readStoredTheme(*store)->seasonal);
    store->setBool("theme_seasonal", false);
    EXPECT_FALSE(AppThemeNotifier::readStoredTheme(*store)->seasonal);

    // Malformed colour text reads as no colour, without discarding the rest.
    store->setString("theme_seed_color", "#12345");
    store->setDouble("theme_padding_scale", 1.25);
    const ThemeState s = *AppThemeNotifier::readStoredTheme(*store);
    EXPECT_FALSE(s.seedColor.has_value());
    EXPECT_EQ(s.paddingScale, 1.25);
    EXPECT_EQ(s.mode, AppThemeMode::system);

    // No store at all: the default state, and the preload still completes.
    EXPECT_EQ(runTask(AppThemeNotifier::preloadTheme(nullptr)), ThemeState{});
}

TEST_F(AppThemeNotifierTest, EachContainerStartsFromItsOwnPreloadAndWritesItsOwnStore) {
    store->setInt("theme_mode", 2);
    preloaded = runTask(AppThemeNotifier::preloadTheme(store));
    AppThemeNotifier& theme = notifier();
    QTemporaryDir otherDir;
    auto otherStore = std::make_shared<PreferenceStore>(otherDir.path());
    ProviderContainer other(ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(otherStore)}});
    auto keep = other.listen(appThemeProvider, [](const auto&, const auto&) {});
    EXPECT_EQ(theme.state().mode, AppThemeMode::dark);
    EXPECT_EQ(other.read(appThemeProvider), ThemeState{});

    runTask(other.notifier(appThemeProvider).setFontScale(1.3));
    EXPECT_EQ(otherStore->getDouble("theme_font_scale"), 1.3);
    EXPECT_FALSE(store->containsKey("theme_font_scale"));
    EXPECT_EQ(state().fontScale, 1.0);
}

TEST_F(AppThemeNotifierTest, SettersWriteFirstThenChangeTheState) {
    AppThemeNotifier& theme = notifier();
    runTask(theme.setThemeMode(AppThemeMode::light));
    runTask(theme.setSeedColor(QColor::fromRgba(0x802E6B8A)));
    runTask(theme.setFontScale(1.15));
    runTask(theme.setPaddingScale(0.75));
    runTask(theme.setRadiusScale(2.5));
    runTask(theme.setSeasonal(true));

    EXPECT_EQ(state().mode, AppThemeMode::light);
    EXPECT_EQ(state().themeMode, ThemeMode::light);
    EXPECT_EQ(state().seedColor->rgba(), 0x802E6B8Au);
    EXPECT_EQ(changes, 6);

    const PreferenceStore onDisk(dir.path());
    EXPECT_EQ(onDisk.getInt("theme_mode"), 1);
    EXPECT_EQ(onDisk.getString("theme_seed_color"), "#2E6B8A");
    EXPECT_EQ(onDisk.getDouble("theme_font_scale"), 1.15);
    EXPECT_EQ(onDisk.getDouble("theme_padding_scale"), 0.75);
    EXPECT_EQ(onDisk.getDouble("theme_radius_scale"), 2.5);
    EXPECT_EQ(onDisk.getBool("theme_seasonal"), true);

    // A new start gets the same choice back (the colour without its opacity).
    const ThemeState again = reloaded();
    EXPECT_EQ(again.mode, AppThemeMode::light);
    EXPECT_EQ(again.seedColor->rgba(), 0xFF2E6B8Au);
    EXPECT_EQ(again.radiusScale, 2.5);
    EXPECT_TRUE(again.seasonal);
}

TEST_F(AppThemeNotifierTest, EqualValuesWriteNothing) {
    AppThemeNotifier& theme = notifier();
    runTask(theme.setFontScale(1.15));
    store->remove("theme_font_scale");  // a second write would put it back
    runTask(theme.setFontScale(1.15));
    EXPECT_FALSE(store->containsKey("theme_font_scale"));
    EXPECT_EQ(changes, 1);

    runTask(theme.setSeedColor(QColor::fromRgba(0xFF4A7C59)));
    store->remove("theme_seed_color");
    runTask(theme.setSeedColor(QColor::fromRgbF(0x4A / 255.0, 0x7C / 255.0, 0x59 / 255.0)));
    EXPECT_FALSE(store->containsKey("theme_seed_color"));

    runTask(theme.setThemeMode(AppThemeMode::system));
    runTask(theme.setSeasonal(false));
    runTask(theme.setSeedColor(QColor::fromRgba(0xFF4A7C59)));
    EXPECT_EQ(changes, 2);
}

TEST_F(AppThemeNotifierTest, NoSeedColourRemovesTheStoredOne) {
    AppThemeNotifier& theme = notifier();
    runTask(theme.setSeedColor(QColor::fromRgba(0xFFC4563A)));
    ASSERT_TRUE(store->containsKey("theme_seed_color"));
    runTask(theme.setSeedColor(std::nullopt));
    EXPECT_FALSE(store->containsKey("theme_seed_color"));
    EXPECT_FALSE(PreferenceStore(dir.path()).containsKey("theme_seed_color"));
    EXPECT_FALSE(state().seedColor.has_value());
}

TEST_F(AppThemeNotifierTest, AFailedWriteLeavesTheStateAndReportsTheError) {
    AppThemeNotifier& theme = notifier();
    // The store refuses values without a JSON form.
    EXPECT_THROW(runTask(theme.setFontScale(std::nan(""))), ThemePreferenceError);
    EXPECT_EQ(state().fontScale, 1.0);

    // Another process holds the preferences.
    store->setLockTimeout(20);
    QLockFile held(store->filePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_THROW(runTask(theme.setThemeMode(AppThemeMode::dark)), ThemePreferenceError);
    EXPECT_EQ(state().mode, AppThemeMode::system);
    held.unlock();
    EXPECT_EQ(changes, 0);

    ProviderContainer storeless(ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(nullptr)}});
    auto keep = storeless.listen(appThemeProvider, [](const auto&, const auto&) {});
    EXPECT_THROW(runTask(storeless.notifier(appThemeProvider).setSeasonal(true)), ThemePreferenceError);
    EXPECT_FALSE(storeless.read(appThemeProvider).seasonal);
}

}  // namespace
