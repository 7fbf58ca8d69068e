#include "core/async/run_task.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "l10n/app_localizations.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/common/views/search_filter_panel.h"
#include "presentation/common/views/settings_tiles.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace calvora {
namespace {

class SettingsTiles : public ::testing::Test {
protected:
    SettingsTiles() { attachContainer(&window, container); }

    // Services that record what the tiles ask for.
    std::shared_ptr<const SettingsTileServices> recording() {
        auto s = std::make_shared<SettingsTileServices>();
        s->confirm = [this](QWidget*, ConfirmationDialogOptions options) -> QCoro::Task<std::optional<bool>> {
            asked.push_back(options);
            co_return answer;
        };
        s->push = [this](QWidget*, const QString& route) { pushed.append(route); };
        s->recordRecent = [this](const QString& route) { recorded.append(route); };
        return s;
    }

    ProviderContainer container{ContainerOptions{
        .overrides = {settingsTileServicesProvider.overrideWith([this](Ref) { return recording(); })}}};
    // The tiles sit under it, so they reach the container's services.
    QWidget window;
    std::vector<ConfirmationDialogOptions> asked;
    std::optional<bool> answer;
    QStringList pushed;
    QStringList recorded;
    const AppLocalizations texts{Locale()};
};

TEST_F(SettingsTiles, DisabledTileIsGreyedAndIgnoresTaps) {
    int runs = 0;
    SettingsNavTile tile(displayIcon(DisplayIcon::business), QStringLiteral("Company"), false, &window);
    tile.setSubtitle(QStringLiteral("Profile and logo"));
    tile.setRoute(QStringLiteral("/settings/company"));
    tile.setTapAction([&] { ++runs; });
    EXPECT_FALSE(tile.looksActive());
    EXPECT_EQ(tile.shownSubtitle(), texts.administratorsOnly());
    runTask(tile.tap());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_TRUE(recorded.isEmpty());

    tile.setDisabledSubtitle(QStringLiteral("Ask your admin"));
    EXPECT_EQ(tile.shownSubtitle(), QStringLiteral("Ask your admin"));
}

TEST_F(SettingsTiles, LockedTileKeepsItsLookAndAsksForTheCompanySetUp) {
    QWidget group(&window);
    auto* layout = new QVBoxLayout(&group);
    auto* tile = new SettingsNavTile(displayIcon(DisplayIcon::business), QStringLiteral("Pricing"), false);
    tile->setSubtitle(QStringLiteral("Price lists"));
    layout->addWidget(tile);
    SettingsLockScope::setLocked(&group, true);
    EXPECT_TRUE(tile->isLocked());
    EXPECT_TRUE(tile->looksActive());
    EXPECT_TRUE(tile->showsLockIcon());
    EXPECT_EQ(tile->shownSubtitle(), QStringLiteral("Price lists"));

    answer = false;
    runTask(tile->tap());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Pricing"));
    EXPECT_EQ(asked[0].message, texts.setUpCompanyToUnlock());
    EXPECT_EQ(asked[0].confirmLabel, texts.setUpBusiness());
    EXPECT_EQ(asked[0].icon, AppIcon::lockOpen);
    EXPECT_TRUE(pushed.isEmpty());

    answer = true;
    runTask(tile->tap());
    EXPECT_EQ(pushed, QStringList{QStringLiteral("/company/setup")});

    SettingsLockScope::setLocked(&group, false);
    EXPECT_FALSE(tile->isLocked());
    EXPECT_FALSE(tile->looksActive());
}

TEST_F(SettingsTiles, TapRuleWithRoutesAndActions) {
    int runs = 0;
    SettingsNavTile both(displayIcon(DisplayIcon::badge), QStringLiteral("Mail"), true, &window);
    both.setRoute(QStringLiteral("/settings/email-template"));
    both.setTapAction([&] { ++runs; });
    runTask(both.tap());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(recorded, QStringList{QStringLiteral("/settings/email-template")});
    EXPECT_TRUE(pushed.isEmpty());  // the action runs instead of the route

    SettingsNavTile routeOnly(displayIcon(DisplayIcon::badge), QStringLiteral("Portal"), true, &window);
    routeOnly.setRoute(QStringLiteral("/settings/client-portal"));
    runTask(routeOnly.tap());
    EXPECT_EQ(pushed, QStringList{QStringLiteral("/settings/client-portal")});
    EXPECT_EQ(recorded.size(), 2);

    SettingsNavTile actionOnly(displayIcon(DisplayIcon::badge), QStringLiteral("Help"), true, &window);
    actionOnly.setTapAction([&] { ++runs; });
    runTask(actionOnly.tap());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(recorded.size(), 2);
}

// A tile reaches the services of its own container only: another program's (or test's)
// recent list and router are never told of its taps.
TEST_F(SettingsTiles, ATileUsesTheServicesOfItsContainer) {
    QStringList elsewhere;
    auto others = std::make_shared<SettingsTileServices>();
    others->push = [&](QWidget*, const QString& route) { elsewhere.append(route); };
    others->recordRecent = [&](const QString& route) { elsewhere.append(QStringLiteral("recent ") + route); };
    ProviderContainer other{ContainerOptions{.overrides = {settingsTileServicesProvider.overrideWithValue(others)}}};
    QWidget otherWindow;
    attachContainer(&otherWindow, other);

    SettingsNavTile here(displayIcon(DisplayIcon::badge), QStringLiteral("Portal"), true, &window);
    here.setRoute(QStringLiteral("/settings/client-portal"));
    SettingsNavTile there(displayIcon(DisplayIcon::badge), QStringLiteral("Portal"), true, &otherWindow);
    there.setRoute(QStringLiteral("/settings/email-template"));
    runTask(here.tap());
    runTask(there.tap());
    EXPECT_EQ(pushed, QStringList{QStringLiteral("/settings/client-portal")});
    EXPECT_EQ(recorded, QStringList{QStringLiteral("/settings/client-portal")});
    EXPECT_EQ(elsewhere, (QStringList{QStringLiteral("recent /settings/email-template"),
                                      QStringLiteral("/settings/email-template")}));
}

TEST_F(SettingsTiles, ScopeChipsAndTitle) {
    SettingsScopeChip company(SettingsScope::company);
    const ColorScheme scheme = AppTheme::lightTheme().colorScheme;
    EXPECT_EQ(company.background(), scheme.tertiaryContainer);
    EXPECT_EQ(company.foreground(), scheme.onTertiaryContainer);
    EXPECT_EQ(company.text(), texts.scopeCompany());
    EXPECT_EQ(company.toolTip(), texts.scopeCompanyHint());
    SettingsScopeChip personal(SettingsScope::personal, true);
    EXPECT_EQ(personal.background(), scheme.surfaceContainerHighest);
    EXPECT_LT(personal.sizeHint().width(), company.sizeHint().width());

    for (auto [width, compact] : {std::pair{599, true}, std::pair{600, false}}) {
        QWidget frame;
        frame.resize(width, 300);
        auto* title = new SettingsScopeTitle(QStringLiteral("Notifications"), SettingsScope::personal, &frame);
        frame.show();
        EXPECT_EQ(title->chip()->compact(), compact) << width;
    }

    SettingsNavTile scoped(displayIcon(DisplayIcon::badge), QStringLiteral("Tax"), true);
    scoped.setScope(SettingsScope::company);
    ASSERT_NE(scoped.scopeChip(), nullptr);
    EXPECT_FALSE(scoped.scopeChip()->compact());
}

TEST(SearchFilterPanel, SearchRowAloneWithoutChipsOrExtras) {
    QStringList typed;
    SearchFilterPanel panel(QStringLiteral("Search orders"), [&](const QString& q) { typed.append(q); });
    EXPECT_EQ(panel.chipArea(), nullptr);
    EXPECT_FALSE(panel.showsChipDivider());
    EXPECT_FALSE(panel.showsExtraDivider());
    EXPECT_EQ(panel.field()->placeholderText(), QStringLiteral("Search orders"));
    QTest::keyClicks(panel.field(), QStringLiteral("gr"));
    EXPECT_EQ(typed, (QStringList{QStringLiteral("g"), QStringLiteral("gr")}));
    EXPECT_EQ(panel.query(), QStringLiteral("gr"));

    panel.setExtraContent(new QLabel(QStringLiteral("date range")));
    EXPECT_TRUE(panel.showsExtraDivider());
}

TEST(SearchFilterPanel, ScrollingLineIs40HighAndWrappingLinesGrow) {
    QStringList tapped;
    auto makeChips = [&] {
        QList<QWidget*> chips;
        for (int i = 0; i < 12; ++i) {
            const QString label = QStringLiteral("Status %1").arg(i);
            chips.append(SearchFilterPanel::filterChip(
                label, [&tapped, label] { tapped.append(label); }, i == 0));
        }
        return chips;
    };
    QWidget window;
    auto* panel = new SearchFilterPanel(QStringLiteral("Search"), {}, &window);
    panel->setFilterChips(makeChips());
    window.resize(320, 600);
    panel->resize(320, 600);
    window.show();
    ASSERT_NE(panel->chipArea(), nullptr);
    auto* wrap = qobject_cast<WrapRow*>(panel->chipArea());
    ASSERT_NE(wrap, nullptr);
    EXPECT_GT(wrap->lineCount(), 2);

    panel->setScrollableChips(true);
    QWidget* line = panel->chipArea();
    EXPECT_EQ(line->height(), 40);
    panel->setFilterChips(makeChips());
    EXPECT_EQ(panel->chipArea()->height(), 40);

    auto* chip = qobject_cast<HapticChip*>(panel->chipArea()->findChildren<HapticChip*>().value(3));
    ASSERT_NE(chip, nullptr);
    chip->click();
    EXPECT_EQ(tapped, QStringList{QStringLiteral("Status 3")});
}

}  // namespace
}  // namespace calvora
