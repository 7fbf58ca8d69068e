#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "core/state/consumer.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "presentation/common/shell/screen_view_preferences.h"

namespace calvora {
namespace {

ContainerOptions withStore(std::shared_ptr<PreferenceStore> store) {
    return ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(std::move(store))}};
}

class ScreenViewPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // What a fresh run of the program reads from the same file.
    ScreenViewPreferences nextRun() {
        ProviderContainer again(withStore(std::make_shared<PreferenceStore>(dir.path())));
        return again.read(screenViewPreferencesProvider);
    }

    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(dir.path());
    ProviderContainer container{withStore(store)};
};

TEST_F(ScreenViewPreferencesTest, EmptyStoreGivesTheDefaults) {
    const ScreenViewPreferences& preferences = container.read(screenViewPreferencesProvider);
    EXPECT_TRUE(preferences.listModes.empty());
    EXPECT_EQ(preferences.projectViewMode, ProjectViewMode::kanban);
    EXPECT_EQ(preferences.listModeFor(ListViewScreen::quotes, ListViewMode::cards), ListViewMode::cards);
    EXPECT_EQ(allListViewScreens().size(), 12);
    EXPECT_EQ(listViewScreenName(ListViewScreen::purchaseOrders), QStringLiteral("purchaseOrders"));
}

TEST_F(ScreenViewPreferencesTest, StoredValuesAreReadByTheirNames) {
    ASSERT_TRUE(store->setString(QStringLiteral("list_view_mode_quotes"), QStringLiteral("table")));
    ASSERT_TRUE(store->setString(QStringLiteral("list_view_mode_purchaseOrders"), QStringLiteral("cards")));
    ASSERT_TRUE(store->setString(QStringLiteral("list_view_mode_orders"), QStringLiteral("grid")));
    ASSERT_TRUE(store->setString(QStringLiteral("projects_view_mode"), QStringLiteral("table")));
    const ScreenViewPreferences& preferences = container.read(screenViewPreferencesProvider);
    EXPECT_EQ(preferences.storedListMode(ListViewScreen::quotes), ListViewMode::table);
    EXPECT_EQ(preferences.storedListMode(ListViewScreen::purchaseOrders), ListViewMode::cards);
    EXPECT_EQ(preferences.storedListMode(ListViewScreen::orders), std::nullopt);
    EXPECT_EQ(preferences.listModes.size(), 2u);
    EXPECT_EQ(preferences.projectViewMode, ProjectViewMode::table);

    for (const char* stored : {"kanban", "board", ""}) {
        ASSERT_TRUE(store->setString(QStringLiteral("projects_view_mode"), QLatin1String(stored)));
        EXPECT_EQ(nextRun().projectViewMode, ProjectViewMode::kanban) << stored;
    }
    ASSERT_TRUE(store->setString(QStringLiteral("projects_view_mode"), QStringLiteral("list")));
    EXPECT_EQ(nextRun().projectViewMode, ProjectViewMode::list);
}

TEST_F(ScreenViewPreferencesTest, AValueThatIsNotTextKeepsTheDefaults) {
    ASSERT_TRUE(store->setString(QStringLiteral("list_view_mode_quotes"), QStringLiteral("table")));
    ASSERT_TRUE(store->setBool(QStringLiteral("list_view_mode_clients"), true));
    const ScreenViewPreferences& preferences = container.read(screenViewPreferencesProvider);
    EXPECT_EQ(preferences, ScreenViewPreferences());
}

TEST_F(ScreenViewPreferencesTest, SettersStoreFirstThenShow) {
    auto& notifier = container.notifier(screenViewPreferencesProvider);
    EXPECT_TRUE(notifier.setListMode(ListViewScreen::invoices, ListViewMode::table));
    EXPECT_TRUE(notifier.toggleListMode(ListViewScreen::clients, ListViewMode::table));
    EXPECT_TRUE(notifier.toggleListMode(ListViewScreen::quotes, ListViewMode::cards));
    EXPECT_TRUE(notifier.setProjectViewMode(ProjectViewMode::list));
    const ScreenViewPreferences& shown = container.read(screenViewPreferencesProvider);
    EXPECT_EQ(shown.storedListMode(ListViewScreen::invoices), ListViewMode::table);
    EXPECT_EQ(shown.storedListMode(ListViewScreen::clients), ListViewMode::cards);
    EXPECT_EQ(shown.storedListMode(ListViewScreen::quotes), ListViewMode::table);
    EXPECT_EQ(store->getString(QStringLiteral("list_view_mode_clients")), QStringLiteral("cards"));
    EXPECT_EQ(nextRun(), shown);

    // Without a store nothing changes.
    ProviderContainer storeless(withStore(nullptr));
    auto& unstored = storeless.notifier(screenViewPreferencesProvider);
    EXPECT_FALSE(unstored.setListMode(ListViewScreen::invoices, ListViewMode::cards));
    EXPECT_FALSE(unstored.setProjectViewMode(ProjectViewMode::table));
    EXPECT_EQ(storeless.read(screenViewPreferencesProvider), ScreenViewPreferences());
}

TEST_F(ScreenViewPreferencesTest, EachContainerReadsAndWritesItsOwnStore) {
    QTemporaryDir otherDir;
    auto otherStore = std::make_shared<PreferenceStore>(otherDir.path());
    ASSERT_TRUE(otherStore->setString(QStringLiteral("list_view_mode_quotes"), QStringLiteral("table")));
    ProviderContainer other(withStore(otherStore));
    EXPECT_EQ(other.read(screenViewPreferencesProvider).storedListMode(ListViewScreen::quotes), ListViewMode::table);
    EXPECT_EQ(container.read(screenViewPreferencesProvider).storedListMode(ListViewScreen::quotes), std::nullopt);

    EXPECT_TRUE(container.notifier(screenViewPreferencesProvider).setProjectViewMode(ProjectViewMode::list));
    EXPECT_EQ(store->getString(QStringLiteral("projects_view_mode")), QStringLiteral("list"));
    EXPECT_FALSE(otherStore->containsKey(QStringLiteral("projects_view_mode")));
    EXPECT_EQ(other.read(screenViewPreferencesProvider).projectViewMode, ProjectViewMode::kanban);
}

TEST_F(ScreenViewPreferencesTest, AFailedWriteChangesNothing) {
    // A directory where the file should be: every write fails.
    QTemporaryDir blocked;
    ASSERT_TRUE(QDir(blocked.path()).mkpath(QString::fromLatin1(PreferenceStore::kFileName)));
    ProviderContainer fresh(withStore(std::make_shared<PreferenceStore>(blocked.path())));
    auto& notifier = fresh.notifier(screenViewPreferencesProvider);
    EXPECT_FALSE(notifier.setListMode(ListViewScreen::orders, ListViewMode::table));
    EXPECT_EQ(fresh.read(screenViewPreferencesProvider), ScreenViewPreferences());
}

TEST_F(ScreenViewPreferencesTest, TheWidthDecidesOnlyWithoutAStoredChoice) {
    QWidget window;
    attachContainer(&window, container);
    auto* list = new QWidget(&window);
    auto modeAt = [&](int width) {
        window.resize(width, 400);
        std::optional<ListViewMode> mode;
        ProviderConsumer probe(list);
        probe.bind([&](ConsumerRef& ref) { mode = watchListMode(ref, list, ListViewScreen::quotes); });
        return *mode;
    };
    EXPECT_EQ(modeAt(599), ListViewMode::cards);
    EXPECT_EQ(modeAt(600), ListViewMode::table);

    // A list follows only its own screen's choice.
    window.resize(1400, 400);
    std::vector<ListViewMode> seen;
    auto* consumer = new ProviderConsumer(list);
    consumer->bind([&](ConsumerRef& ref) { seen.push_back(watchListMode(ref, list, ListViewScreen::quotes)); });
    ASSERT_EQ(seen, std::vector<ListViewMode>{ListViewMode::table});
    container.notifier(screenViewPreferencesProvider).setListMode(ListViewScreen::orders, ListViewMode::cards);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 1u);

    // After the user toggles to cards, cards at every width.
    container.notifier(screenViewPreferencesProvider).toggleListMode(ListViewScreen::quotes, ListViewMode::table);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<ListViewMode>{ListViewMode::table, ListViewMode::cards}));
    EXPECT_EQ(modeAt(1400), ListViewMode::cards);
    EXPECT_EQ(modeAt(599), ListViewMode::cards);
}

}  // namespace
}  // namespace calvora
