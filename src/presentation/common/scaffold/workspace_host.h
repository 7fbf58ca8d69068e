#pragma once

// The workspace tabs on screen: WorkspaceHost shows the main page or the active tab's pages
// (each tab's router in a view of its own, kept alive while the tab is open) with the tab
// strip above them while tabs fit (900 and wider); OpenInTabAffordance gives navigation
// entries an "Open in new tab" menu. The tab state itself lives in workspaceTabsProvider.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "core/router/router.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"
#include "presentation/common/shell/workspace_tab.h"

class QLabel;
class QStackedWidget;
class QToolButton;
class QHBoxLayout;

namespace calvora {

class ProviderContainer;
class RouterView;
class WorkspaceTabsPersistence;

// Whether `widget` lies inside a workspace tab (the page of a tab's router).
bool isInsideWorkspaceTab(const QWidget* widget);

// The icon of an icon name of the tab specs; the home outline when the shell has no such
// glyph.
AppIcon workspaceIcon(const QString& name);

// One chip of the strip.
class WorkspaceTabChip : public ThemedWidget {
    Q_OBJECT
public:
    struct Options {
        QString icon{};
        QString label{};
        bool active = false;
        bool closable = false;
        bool minimizable = false;
        bool renamable = false;
    };

    explicit WorkspaceTabChip(Options options, QWidget* parent = nullptr);

    const Options& options() const { return options_; }
    QString labelText() const;
    QToolButton* closeButton() const { return close_; }
    QToolButton* minimizeButton() const { return minimize_; }

signals:
    void selected();
    void closeRequested();
    void minimizeRequested();
    void renameRequested();

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Options options_;
    IconView* icon_;
    QLabel* label_;
    QToolButton* minimize_ = nullptr;
    QToolButton* close_ = nullptr;
    QColor fill_;
    double radius_ = 8;
};

// The 38-high row above the page area: the main chip, one chip per tab, the maximise
// button while a tab is shown, and the new-tab menu.
class WorkspaceTabStrip : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 38;

    WorkspaceTabStrip(ProviderContainer& container, Router* mainRouter, QWidget* parent = nullptr);

    QList<WorkspaceTabChip*> chips() const { return chips_; }
    // Null while the main page is shown.
    QToolButton* maximizeButton() const { return maximize_; }
    QToolButton* newTabButton() const { return newTab_; }
    // The new-tab menu's entries: label and whether a tab already shows it.
    QList<std::pair<QString, bool>> newTabEntries() const;
    void openCatalogueEntry(int index);

    // Asks for a new label / a confirmation and applies it.
    QCoro::Task<> promptRename(int index);
    QCoro::Task<> confirmClose(int index);

    void rebuild();
    void setMainRouter(Router* router);

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followRouters(const WorkspaceTabsState& state);

    ProviderContainer& container_;
    QPointer<Router> mainRouter_;
    QHBoxLayout* chipRow_ = nullptr;
    QList<WorkspaceTabChip*> chips_;
    QToolButton* maximize_ = nullptr;
    QToolButton* newTab_ = nullptr;
    QColor border_;
    QHash<const Router*, QMetaObject::Connection> routerConnections_;
    QMetaObject::Connection mainConnection_;
};

// Around the frame's page: the strip (while tabs fit) and a stack of the main page and
// every open tab's pages. Restores the user's stored tabs once it is first shown.
class WorkspaceHost : public QWidget {
    Q_OBJECT
public:
    WorkspaceHost(ProviderContainer& container, QWidget* mainPage, Router* mainRouter, QWidget* parent = nullptr);
    ~WorkspaceHost() override;

    WorkspaceTabStrip* strip() const { return strip_; }
    QWidget* mainPage() const { return mainPage_; }
    // The widget shown now: the main page or a tab's view.
    QWidget* currentView() const;
    RouterView* viewOfTab(const Router* router) const;
    // Tabs in use: the frame allows them (the side bar layout) and the window is 900 wide.
    bool tabsFit() const;
    void setTabsEnabled(bool enabled);
    bool tabsEnabled() const { return tabsEnabled_; }
    void setMainRouter(Router* router);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();

    ProviderContainer& container_;
    QWidget* mainPage_;
    WorkspaceTabStrip* strip_;
    QStackedWidget* stack_;
    QHash<const Router*, QPointer<RouterView>> views_;
    WorkspaceTabsPersistence* persistence_ = nullptr;
    bool started_ = false;
    bool tabsEnabled_ = true;
};

// Gives a navigation entry for `route` a menu with "Open in new tab" (secondary click or
// long press), while tabs fit and the route is a section or a record page; otherwise the
// entry stays as it is.
class OpenInTabAffordance : public QWidget {
    Q_OBJECT
public:
    OpenInTabAffordance(ProviderContainer& container, std::optional<QString> route, QWidget* child,
                        QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    // The spec the menu would open; none when no menu is offered now.
    std::optional<WorkspaceTabSpec> offeredSpec() const;
    // Opens the offered spec in a tab; false when none is offered.
    bool openInNewTab();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& globalPos);

    ProviderContainer& container_;
    std::optional<QString> route_;
    QWidget* child_;
    QTimer* longPress_;
    QPoint pressPos_;
};

}  // namespace calvora
