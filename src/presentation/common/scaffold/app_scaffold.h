#pragma once

// The page frame around every page of the main router (the shell route's frame): the
// business side bar (a shop user from 600 wide) with the workspace host and its tabs, or
// the bottom navigation bar and, on business pages of narrow windows, a drawer; the
// offline strip above the content, the reminders over it and the company set-up bar below
// it. A page shown inside a workspace tab gets none of these a second time.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "core/router/router.h"
#include "core/state/providers.h"
#include "l10n/app_localizations.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"
#include "presentation/common/scaffold/scaffold_rules.h"
#include "presentation/common/scaffold/time_clock_nav.h"
#include "presentation/common/views/pulsing_unread_badge.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace calvora {

class FinishCompanySetupBar;
class OfflineBanner;
class ProviderContainer;
class WorkspaceHost;

// One destination of the bottom bar.
struct NavDestination {
    QString route;
    QString label;
    AppIcon icon = AppIcon::storefrontOutlined;
    AppIcon selectedIcon = AppIcon::storefront;

    bool operator==(const NavDestination&) const = default;
};

// The destination of a route in the catalogue's language; the time clock's label follows
// the status (none: "Clock").
NavDestination navDestination(const QString& route, const AppLocalizations& texts,
                              const std::optional<TimeClockNavStatus>& timeStatus);

// The bottom navigation bar.
class ShellNavigationBar : public ThemedWidget {
    Q_OBJECT
public:
    explicit ShellNavigationBar(QWidget* parent = nullptr);

    struct Model {
        QList<NavDestination> destinations;
        int selectedIndex = 0;
        bool smallLabels = false;
        int unreadCount = 0;
        std::optional<TimeClockNavStatus> timeStatus;
        // The selection pill is left out (the time clock shows its own highlight).
        bool clearIndicator = false;

        bool operator==(const Model&) const = default;
    };
    void setModel(const Model& model);
    const Model& model() const { return model_; }

    QList<QWidget*> destinationWidgets() const { return items_; }
    QLabel* labelAt(int index) const;
    PulsingUnreadBadge* messageBadge() const { return badge_; }
    TimeClockNavIcon* timeClockIcon() const { return timeIcon_; }
    // Taps the destination (as a click would).
    void tap(int index);

signals:
    void destinationTapped(int index);

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    Model model_;
    QList<QWidget*> items_;
    QList<QLabel*> labels_;
    QList<IconView*> icons_;
    QPointer<PulsingUnreadBadge> badge_;
    QPointer<TimeClockNavIcon> timeIcon_;
    QColor fill_;
    QColor border_;
    QColor indicator_;
    bool dark_ = false;
};

// The shell's own business navigation: the sections of the program the signed-in user may
// open, each with "Open in new tab" while tabs fit. Features may replace it
// (ShellViewHooks::sidebar).
class ShellSidebar : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 232;

    ShellSidebar(ProviderContainer& container, QWidget* parent = nullptr);

    QStringList routes() const;
    QString selectedRoute() const { return selected_; }
    void setSelectedFor(const QString& location);
    // Navigates as a click on the entry would.
    void activate(const QString& route);

signals:
    void navigated(const QString& route);

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    ProviderContainer& container_;
    QVBoxLayout* list_;
    QList<std::pair<QString, QWidget*>> entries_;
    QString selected_;
    QColor fill_;
    QColor border_;
};

// The frame.
class AppScaffold : public QWidget {
    Q_OBJECT
public:
    AppScaffold(ProviderContainer& container, QWidget* page, QWidget* parent = nullptr);
    ~AppScaffold() override;

    // The frame of `container`'s program (the main router's), or null.
    static AppScaffold* current(ProviderContainer& container);
    // The menu button narrow screens put first in their app bars: null from 600 wide;
    // otherwise a button that opens the frame's drawer (nothing when there is none).
    static QToolButton* mobileMenuButton(QWidget* context);

    // Whether the frame decided it stands inside a workspace tab (then it is the page alone).
    bool isBare() const { return bare_; }
    QWidget* page() const { return page_; }
    const ScaffoldLayout& layoutState() const { return layout_; }
    Router* router() const { return router_; }

    QWidget* sidebar() const { return sidebar_; }
    ShellNavigationBar* navigationBar() const { return navBar_; }
    OfflineBanner* offlineBanner() const { return offline_; }
    FinishCompanySetupBar* setupBar() const { return setupBar_; }
    WorkspaceHost* workspaceHost() const { return host_; }
    QWidget* content() const { return content_; }

    bool hasDrawer() const { return layout_.drawer; }
    bool isDrawerOpen() const;
    void openDrawer();
    void closeDrawer();

    // A destination of the bottom bar was tapped (asks first when leaving a drawing).
    QCoro::Task<> onNavigationChanged(int index);

    // Re-reads the router's location and the window width. Normally automatic.
    void refresh();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void decide();
    void buildChrome();
    void attachRouter(Router* router);
    void placeOverlays();

    ProviderContainer& container_;
    QWidget* page_;
    QVBoxLayout* root_;
    bool decided_ = false;
    bool bare_ = false;
    QPointer<Router> router_;
    QMetaObject::Connection routerConnection_;

    // What the providers said last.
    bool timeClockEnabled_ = false;
    std::optional<bool> bottomBarJobs_;
    std::optional<TimeClockNavStatus> timeStatus_;
    int unreadCount_ = 0;
    bool hidesSidebar_ = false;
    ScaffoldLayout layout_;

    OfflineBanner* offline_ = nullptr;
    QWidget* pageArea_ = nullptr;
    QWidget* sidebar_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* shade_ = nullptr;
    WorkspaceHost* host_ = nullptr;
    FinishCompanySetupBar* setupBar_ = nullptr;
    ShellNavigationBar* navBar_ = nullptr;
    QWidget* drawer_ = nullptr;
    QWidget* drawerPanel_ = nullptr;
    QList<QPointer<QWidget>> reminders_;
};

// The program's frame: the one around the main router's pages (not those inside workspace
// tabs). Each container has its own, filled in by its frame.
struct AppScaffoldSlot {
    QPointer<AppScaffold> frame;
};
inline const Provider<std::shared_ptr<AppScaffoldSlot>> appScaffoldSlotProvider{
    "appScaffoldSlotProvider", [](Ref) { return std::make_shared<AppScaffoldSlot>(); }};

}  // namespace calvora
