#pragma once

// The rows and cards of the settings hub and pages.
//
//   auto* tile = new SettingsNavTile(displayIcon(DisplayIcon::business), texts.companyProfile(),
//                                    /*enabled*/ auth.hasPermission("settings.company"));
//   tile->setSubtitle(texts.companyProfileHint());
//   tile->setRoute(QStringLiteral("/settings/company"));
//   tile->setScope(SettingsScope::company);
//
//   SettingsLockScope::setLocked(groupWidget, userIsFabricatorWithoutCompany);  // locks the tiles inside
//
//   auto* title = new SettingsScopeTitle(texts.notifications(), SettingsScope::personal);
//   auto* card = new SettingsCard(texts.calendar(), displayIcon(DisplayIcon::badge), {rows...},
//                                 SettingsScope::company);
//
// A tile that is not enabled looks greyed out, shows "Administrators only" (or its disabled
// subtitle) and ignores taps. A locked tile keeps its normal look with a lock icon; a tap
// asks to set up the company and, when confirmed, opens "/company/setup". Taps on a tile
// with a route record the route as a recently visited setting, then run the action or,
// without one, open the route.

#include "core/state/providers.h"
#include "core/theme/app_theme.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/views/decorated_box.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace calvora {
class SubsectionHeader;
}

namespace calvora {

enum class SettingsScope { company, personal };

// Marks a group of settings tiles as locked until the company is set up (the settings hub
// locks its groups while a fabricator-type user has no company yet).
class SettingsLockScope {
public:
    static void setLocked(QWidget* group, bool locked);
    // The lock of the nearest enclosing group that set one; false when none did.
    static bool of(const QWidget* widget);
};

// The small chip telling whether a setting applies to the whole company or only to the
// user; compact shows the icon alone. Its tooltip explains the scope.
class SettingsScopeChip : public QWidget {
    Q_OBJECT
public:
    SettingsScopeChip(SettingsScope scope, bool compact = false, QWidget* parent = nullptr);

    void setCompact(bool compact);
    bool compact() const { return compact_; }
    SettingsScope scope() const { return scope_; }
    QString text() const;
    // Background and foreground under the current theme.
    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    SettingsScope scope_;
    bool compact_;
};

// A page title followed by the scope chip (icon only on windows narrower than 600).
class SettingsScopeTitle : public QWidget {
    Q_OBJECT
public:
    SettingsScopeTitle(const QString& title, SettingsScope scope, QWidget* parent = nullptr);

    SettingsScopeChip* chip() const { return chip_; }
    QLabel* titleLabel() const { return title_; }

private:
    void update600();

    QLabel* title_ = nullptr;
    SettingsScopeChip* chip_ = nullptr;
};

// A card (content clipped to its shape) with a subsection header (title, icon, optional
// non-compact scope chip) above a group of settings rows.
class SettingsCard : public DecoratedBox {
    Q_OBJECT
public:
    SettingsCard(const QString& title, const QIcon& icon, const QList<QWidget*>& children,
                 std::optional<SettingsScope> scope = std::nullopt, QWidget* parent = nullptr);

    void setHeaderIconSize(double size);
    void setHeaderPadding(const EdgeInsets& padding);
    SubsectionHeader* header() const { return header_; }

protected:
    Decoration decoration(const AppThemeData& theme) const override;

private:
    SubsectionHeader* header_ = nullptr;
};

// What a tile reaches outside itself. A tile reads its container's
// (settingsTileServicesProvider); tests and the settings feature override parts.
struct SettingsTileServices {
    // Asks the set-up question (default: ConfirmationDialog::show).
    std::function<QCoro::Task<std::optional<bool>>(QWidget* context, ConfirmationDialogOptions options)> confirm;
    // Opens a route (default: the router of the tile's router view).
    std::function<void(QWidget* context, const QString& route)> push;
    // Remembers a recently visited settings page (the settings feature's recent list).
    std::function<void(const QString& route)> recordRecent;

    // The confirmation dialog and the router of the tile's view; no recent list.
    static std::shared_ptr<const SettingsTileServices> defaults();
};

inline const Provider<std::shared_ptr<const SettingsTileServices>> settingsTileServicesProvider{
    "settingsTileServicesProvider", [](Ref) { return SettingsTileServices::defaults(); }};

class SettingsNavTile : public QWidget {
    Q_OBJECT
public:
    SettingsNavTile(const QIcon& icon, const QString& title, bool enabled, QWidget* parent = nullptr);

    void setSubtitle(const std::optional<QString>& subtitle);
    void setDisabledSubtitle(const std::optional<QString>& subtitle);
    void setTapAction(std::function<void()> action);
    void setTrailing(QWidget* trailing);
    void setRoute(const std::optional<QString>& route);
    void setLocked(bool locked);
    void setScope(std::optional<SettingsScope> scope);
    void setEnabledForUser(bool enabled);

    // Own lock, else the enclosing SettingsLockScope's.
    bool isLocked() const;
    // Enabled, or locked (a locked tile keeps the normal look).
    bool looksActive() const;
    // The subtitle shown now (none when there is none).
    std::optional<QString> shownSubtitle() const;
    bool showsLockIcon() const;
    SettingsScopeChip* scopeChip() const { return scopeChip_; }

    // Runs the tap rule (what a click does).
    QCoro::Task<> tap();

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QCoro::Task<> promptCompanySetup();
    void recordRouteUsage();

    QIcon iconSource_;
    QString titleText_;
    std::optional<QString> subtitle_;
    std::optional<QString> disabledSubtitle_;
    std::function<void()> tapAction_;
    QPointer<QWidget> trailing_;
    std::optional<QString> route_;
    std::optional<SettingsScope> scope_;
    bool enabled_;
    bool locked_ = false;
    bool hovered_ = false;

    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitleLabel_ = nullptr;
    QHBoxLayout* trailingRow_ = nullptr;
    QLabel* lockIcon_ = nullptr;
    SettingsScopeChip* scopeChip_ = nullptr;
    QLabel* chevron_ = nullptr;
};

}  // namespace calvora
