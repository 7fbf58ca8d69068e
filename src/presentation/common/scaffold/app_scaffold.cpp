#include "presentation/common/scaffold/app_scaffold.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/theme/app_glass.h"
#include "core/theme/app_spacing.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/routing/app_shell_texts.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/scaffold/shell_banners.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/scaffold/shell_view_hooks.h"
#include "presentation/common/scaffold/workspace_host.h"
#include "presentation/common/shell/shell_navigation.h"
#include "presentation/common/shell/workspace_tab_catalog.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "presentation/common/views/pulsing_unread_badge.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

double windowWidthOf(const QWidget* widget) {
    const QWidget* top = widget ? widget->window() : nullptr;
    return top ? top->width() : 0;
}

// A transparent layer that only shades its left 6 pixels (the content's edge by the side
// bar).
class EdgeShade : public QWidget {
public:
    explicit EdgeShade(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedWidth(6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, ShellColors::shadeAt(themeOf(this)->isDark() ? 0.2 : 0.1));
        gradient.setColorAt(1, ShellColors::shadeAt(0));
        painter.fillRect(rect(), gradient);
    }
};

// The scrim and panel of the drawer.
class DrawerLayer : public QWidget {
public:
    DrawerLayer(QWidget* parent, std::function<void()> onScrim) : QWidget(parent), onScrim_(std::move(onScrim)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ShellColors::shadeAt(0.4));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (childAt(event->position().toPoint()) == nullptr) {
            onScrim_();
        }
    }

private:
    std::function<void()> onScrim_;
};

}  // namespace

NavDestination navDestination(const QString& route, const AppLocalizations& texts,
                              const std::optional<TimeClockNavStatus>& timeStatus) {
    const AppShellTexts shell(texts);
    if (route == QLatin1String("/dashboard")) {
        return {route, shell.navDash(), AppIcon::dashboardOutlined, AppIcon::dashboard};
    }
    if (route == QLatin1String("/projects")) {
        return {route, shell.navJobs(), AppIcon::folderOpenOutlined, AppIcon::folderOpen};
    }
    if (route == QLatin1String("/clients")) {
        return {route, shell.navClients(), AppIcon::peopleOutlineBaseline, AppIcon::people};
    }
    if (route == QLatin1String("/calendar")) {
        return {route, shell.navCalendar(), AppIcon::calendarMonthOutlined, AppIcon::calendarMonth};
    }
    if (route == QLatin1String("/favorites")) {
        return {route, shell.navFavorites(), AppIcon::favoriteBorder, AppIcon::favorite};
    }
    if (route == QLatin1String("/messages")) {
        return {route, shell.navChats(), AppIcon::messageOutlined, AppIcon::message};
    }
    if (route == QLatin1String("/time-clock")) {
        QString label = shell.navTimeClock();
        if (timeStatus) {
            label = timeStatus->isOnBreak        ? shell.navOnBreak()
                    : timeStatus->isCheckedIn    ? shell.navClockedIn()
                    : timeStatus->completedToday ? shell.navDayDone()
                                                 : shell.navClockIn();
        }
        return {route, label, AppIcon::scheduleOutlined, AppIcon::scheduleOutlined};
    }
    if (route == QLatin1String("/settings")) {
        return {route, shell.navSettings(), AppIcon::settingsOutlined, AppIcon::settings};
    }
    return {route, shell.navMarket(), AppIcon::storefrontOutlined, AppIcon::storefront};
}

// --- Bottom bar --------------------------------------------------------------------------------

ShellNavigationBar::ShellNavigationBar(QWidget* parent) : ThemedWidget(parent) {
    setObjectName(QStringLiteral("shellNavigationBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::xs), int(AppSpacing::sm) + 1, int(AppSpacing::xs), int(AppSpacing::sm));
    row->setSpacing(0);
    setFixedHeight(72);
}

QLabel* ShellNavigationBar::labelAt(int index) const {
    return index >= 0 && index < labels_.size() ? labels_[index] : nullptr;
}

void ShellNavigationBar::setModel(const Model& model) {
    const bool structural = model.destinations.size() != model_.destinations.size() || [&] {
        for (int i = 0; i < model.destinations.size(); ++i) {
            if (model.destinations[i].route != model_.destinations[i].route) {
                return true;
            }
        }
        return false;
    }();
    model_ = model;
    if (structural || items_.isEmpty()) {
        rebuild();
    } else {
        restyleNow();
    }
}

void ShellNavigationBar::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (QWidget* item : items_) {
        item->deleteLater();
        item->hide();
    }
    items_.clear();
    labels_.clear();
    icons_.clear();
    badge_ = nullptr;
    timeIcon_ = nullptr;
    while (row->count() > 0) {
        delete row->takeAt(0);
    }
    for (const NavDestination& destination : model_.destinations) {
        auto* item = new QWidget(this);
        item->setCursor(Qt::PointingHandCursor);
        item->installEventFilter(this);
        auto* column = new QVBoxLayout(item);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        QWidget* icon = nullptr;
        if (destination.route == QLatin1String("/messages")) {
            badge_ = new PulsingUnreadBadge(PulsingUnreadBadge::Form::icon, model_.unreadCount, item);
            icon = badge_;
            icons_.append(nullptr);
        } else if (destination.route == QLatin1String("/time-clock")) {
            timeIcon_ = new TimeClockNavIcon(item);
            icon = timeIcon_;
            icons_.append(nullptr);
        } else {
            auto* glyph = new IconView(destination.icon, 24, QColor(), item);
            icon = glyph;
            icons_.append(glyph);
        }
        // Every destination's icon sits in a box of one height, so the labels line up
        // whatever the icon (the badge keeps room for its pulse, the clock its frame).
        auto* iconBox = new QWidget(item);
        iconBox->setFixedHeight(34);
        auto* iconLayout = new QHBoxLayout(iconBox);
        iconLayout->setContentsMargins(0, 0, 0, 0);
        icon->setParent(iconBox);
        icon->setMaximumHeight(34);
        iconLayout->addWidget(icon, 0, Qt::AlignCenter);
        column->addWidget(iconBox);
        auto* label = new QLabel(item);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
        labels_.append(label);
        items_.append(item);
        row->addWidget(item, 1);
    }
    restyleNow();
}

void ShellNavigationBar::tap(int index) {
    if (index >= 0 && index < items_.size()) {
        emit destinationTapped(index);
    }
}

bool ShellNavigationBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = int(items_.indexOf(static_cast<QWidget*>(watched)));
        if (index >= 0 && mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
            tap(index);
            return true;
        }
    }
    return ThemedWidget::eventFilter(watched, event);
}

void ShellNavigationBar::restyle(const AppThemeData& theme) {
    dark_ = theme.isDark();
    fill_ = AppGlass::overlayFill(theme.colorScheme);
    border_ = AppGlass::border(theme.brightness);
    indicator_ = model_.clearIndicator ? QColor(Qt::transparent) : SchemeRoles::primaryContainer(theme.colorScheme);
    const QColor onSurface = theme.colorScheme.onSurface;
    const QColor muted = SchemeRoles::mutedText(theme.colorScheme);
    for (int i = 0; i < model_.destinations.size() && i < items_.size(); ++i) {
        const NavDestination& destination = model_.destinations[i];
        const bool selected = i == model_.selectedIndex;
        const QColor color = selected ? onSurface : muted;
        if (IconView* glyph = icons_.value(i)) {
            glyph->setIcon(selected ? destination.selectedIcon : destination.icon);
            glyph->setColor(color);
        }
        labels_[i]->setText(destination.label);
        const QFont font = model_.smallLabels
                               ? roleFont(theme, TextRole::labelSmall)
                               : roleFont(theme, TextRole::labelMedium, selected ? FontWeight::w600 : FontWeight::w500);
        styleLabel(labels_[i], font, color);
    }
    if (badge_) {
        bool selected = false;
        for (int i = 0; i < model_.destinations.size(); ++i) {
            if (model_.destinations[i].route == QLatin1String("/messages")) {
                selected = i == model_.selectedIndex;
            }
        }
        badge_->setIcon(
            appIcon(selected ? AppIcon::message : AppIcon::messageOutlined, selected ? onSurface : muted, 24), 24);
        badge_->setCount(model_.unreadCount);
    }
    if (timeIcon_) {
        bool selected = false;
        for (int i = 0; i < model_.destinations.size(); ++i) {
            if (model_.destinations[i].route == QLatin1String("/time-clock")) {
                selected = i == model_.selectedIndex;
            }
        }
        timeIcon_->setStatus(model_.timeStatus, selected);
    }
    update();
}

void ShellNavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bar's shadow falls upward onto the page: a short fade above its top edge.
    QLinearGradient shadow(0, 0, 0, 6);
    shadow.setColorAt(0, ShellColors::shadeAt(dark_ ? 0.2 : 0.1));
    shadow.setColorAt(1, ShellColors::shadeAt(0));
    painter.fillRect(QRectF(0, 0, width(), 6), shadow);
    painter.fillRect(rect(), fill_);
    painter.setPen(QPen(border_, 1));
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    const int index = model_.selectedIndex;
    if (index >= 0 && index < items_.size() && indicator_.alpha() > 0) {
        const QWidget* item = items_[index];
        const QRect iconArea = item->geometry();
        const QRectF pill(iconArea.center().x() - 32, iconArea.top(), 64, 34);
        painter.setPen(Qt::NoPen);
        painter.setBrush(indicator_);
        painter.drawRoundedRect(pill, 16, 16);
    }
}

// --- Side bar ----------------------------------------------------------------------------------

ShellSidebar::ShellSidebar(ProviderContainer& container, QWidget* parent)
    : ThemedWidget(parent), container_(container) {
    setObjectName(QStringLiteral("shellSidebar"));
    setFixedWidth(kWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 1, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* host = new QWidget(scroll);
    host->setAutoFillBackground(false);
    list_ = new QVBoxLayout(host);
    list_->setContentsMargins(int(AppSpacing::sm), int(AppSpacing::md), int(AppSpacing::sm), int(AppSpacing::md));
    list_->setSpacing(2);
    scroll->setWidget(host);
    outer->addWidget(scroll);
    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        ref.watch(authProvider);
        rebuild();
    });
}

QStringList ShellSidebar::routes() const {
    QStringList out;
    for (const auto& entry : entries_) {
        out << entry.first;
    }
    return out;
}

void ShellSidebar::rebuild() {
    for (auto& entry : entries_) {
        entry.second->deleteLater();
        entry.second->hide();
    }
    entries_.clear();
    while (list_->count() > 0) {
        delete list_->takeAt(0);
    }
    const AppLocalizations texts = AppLocalizations::of(this);
    for (const WorkspaceTabSpec& spec : workspaceTabCatalog(container_, texts)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("sidebarEntry"));
        row->setProperty("route", spec.route);
        row->setCursor(Qt::PointingHandCursor);
        row->setFixedHeight(36);
        row->installEventFilter(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(int(AppSpacing::md), 0, int(AppSpacing::md), 0);
        layout->setSpacing(int(AppSpacing::md));
        auto* icon = new IconView(workspaceIcon(spec.icon), 20, QColor(), row);
        icon->setObjectName(QStringLiteral("entryIcon"));
        layout->addWidget(icon);
        auto* label = new QLabel(spec.label, row);
        label->setObjectName(QStringLiteral("entryLabel"));
        layout->addWidget(label, 1);
        auto* entry = new OpenInTabAffordance(container_, spec.route, row);
        list_->addWidget(entry);
        entries_.append({spec.route, row});
    }
    list_->addStretch(1);
    restyleNow();
}

void ShellSidebar::setSelectedFor(const QString& location) {
    const AppLocalizations texts = AppLocalizations::of(this);
    const std::optional<WorkspaceTabSpec> spec =
        nearestSection(workspaceTabCatalog(container_, texts), locationPath(location));
    const QString next = spec ? spec->route : QString();
    if (next != selected_) {
        selected_ = next;
        restyleNow();
    }
}

void ShellSidebar::activate(const QString& route) {
    navigateFromShell(this, route);
    emit navigated(route);
}

bool ShellSidebar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* row = static_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && row->rect().contains(mouse->position().toPoint())) {
            activate(row->property("route").toString());
            return true;
        }
    }
    return ThemedWidget::eventFilter(watched, event);
}

void ShellSidebar::restyle(const AppThemeData& theme) {
    fill_ = AppGlass::surfaceFill(theme.colorScheme);
    border_ = AppGlass::border(theme.brightness);
    const QColor muted = SchemeRoles::mutedText(theme.colorScheme);
    const QColor primary = theme.colorScheme.primary;
    QColor selectedFill = primary;
    selectedFill.setAlphaF(0.12);
    const int radius = int(scaledRadius(this, 10.0));
    for (const auto& [route, row] : entries_) {
        const bool selected = route == selected_;
        const QColor color = selected ? primary : muted;
        row->findChild<IconView*>(QStringLiteral("entryIcon"))->setColor(color);
        styleLabel(row->findChild<QLabel*>(QStringLiteral("entryLabel")),
                   roleFont(theme, TextRole::labelLarge, selected ? FontWeight::w600 : FontWeight::w500),
                   selected ? primary : theme.colorScheme.onSurface);
        row->setAttribute(Qt::WA_StyledBackground, true);
        row->setStyleSheet(selected ? QStringLiteral("#sidebarEntry { background: %1; border-radius: %2px; }")
                                          .arg(styleSheetColor(selectedFill))
                                          .arg(radius)
                                    : QString());
    }
    update();
}

void ShellSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    painter.setPen(QPen(border_, 1));
    painter.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
}

// --- Frame -------------------------------------------------------------------------------------

AppScaffold::AppScaffold(ProviderContainer& container, QWidget* page, QWidget* parent)
    : QWidget(parent), container_(container), page_(page) {
    setObjectName(QStringLiteral("appScaffold"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    if (!page_) {
        page_ = new QWidget;
    }
    // The page is placed at once (the router expects its frame to hold it); the chrome
    // comes when the frame knows where it stands.
    root_->addWidget(page_);
}

AppScaffold::~AppScaffold() = default;

AppScaffold* AppScaffold::current(ProviderContainer& container) {
    return container.read(appScaffoldSlotProvider)->frame.data();
}

QToolButton* AppScaffold::mobileMenuButton(QWidget* context) {
    if (windowWidthOf(context) >= kShellSidebarMinWidth) {
        return nullptr;
    }
    auto* button = new QToolButton(context);
    button->setAutoRaise(true);
    button->setObjectName(QStringLiteral("mobileMenuButton"));
    const ThemeRef theme = themeOf(context);
    button->setIcon(appIcon(AppIcon::menu, theme->colorScheme.onSurface, 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(AppShellTexts(AppLocalizations::of(context)).navMenu());
    QObject::connect(button, &QToolButton::clicked, button, [button] {
        ProviderContainer* container = containerOf(button);
        if (AppScaffold* frame = container ? current(*container) : nullptr) {
            frame->openDrawer();
        }
    });
    return button;
}

bool AppScaffold::event(QEvent* event) {
    if (event->type() == QEvent::Polish && !decided_) {
        decide();
    }
    if (event->type() == QEvent::LanguageChange && decided_ && !bare_) {
        refresh();
    }
    return QWidget::event(event);
}

void AppScaffold::decide() {
    decided_ = true;
    bare_ = isInsideWorkspaceTab(this);
    if (bare_) {
        return;
    }
    container_.read(appScaffoldSlotProvider)->frame = this;
    buildChrome();
    attachRouter(RouterView::routerOf(this));
}

void AppScaffold::attachRouter(Router* router) {
    if (router_ == router) {
        return;
    }
    disconnect(routerConnection_);
    router_ = router;
    if (router_) {
        routerConnection_ = connect(router_, &Router::changed, this, &AppScaffold::refresh);
    }
    if (host_) {
        host_->setMainRouter(router_);
    }
    refresh();
}

void AppScaffold::buildChrome() {
    root_->removeWidget(page_);
    offline_ = new OfflineBanner(container_, this);
    root_->addWidget(offline_);

    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    auto* row = new QHBoxLayout(pageArea_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const std::shared_ptr<const ShellViewHooks> hooksHeld = container_.read(shellViewHooksProvider);
    const ShellViewHooks& hooks = *hooksHeld;
    sidebar_ = hooks.sidebar ? hooks.sidebar(container_) : nullptr;
    if (!sidebar_) {
        sidebar_ = new ShellSidebar(container_);
    }
    sidebar_->setParent(pageArea_);
    row->addWidget(sidebar_);
    content_ = new QWidget(pageArea_);
    content_->setObjectName(QStringLiteral("shell-content"));
    auto* contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    host_ = new WorkspaceHost(container_, page_, RouterView::routerOf(this), content_);
    contentLayout->addWidget(host_);
    shade_ = new EdgeShade(content_);
    row->addWidget(content_, 1);
    root_->addWidget(pageArea_, 1);

    setupBar_ = new FinishCompanySetupBar(this);
    root_->addWidget(setupBar_);
    navBar_ = new ShellNavigationBar(this);
    connect(navBar_, &ShellNavigationBar::destinationTapped, this, [this](int index) { onNavigationChanged(index); });
    root_->addWidget(navBar_);

    drawer_ = new DrawerLayer(this, [this] { closeDrawer(); });
    drawer_->setObjectName(QStringLiteral("shellDrawer"));
    auto* drawerRow = new QHBoxLayout(drawer_);
    drawerRow->setContentsMargins(0, 0, 0, 0);
    drawerPanel_ = hooks.drawer ? hooks.drawer(container_) : nullptr;
    if (!drawerPanel_) {
        auto* list = new ShellSidebar(container_);
        connect(list, &ShellSidebar::navigated, this, [this] { closeDrawer(); });
        drawerPanel_ = list;
    }
    drawerPanel_->setParent(drawer_);
    drawerRow->addWidget(drawerPanel_);
    drawerRow->addStretch(1);
    drawer_->hide();

    for (const auto& make : {hooks.checkInReminder, hooks.timeClockReminder}) {
        QWidget* reminder = make ? make(container_) : nullptr;
        if (reminder) {
            reminder->setParent(pageArea_);
            reminder->hide();
            reminders_.append(reminder);
        }
    }

    new WindowWidthWatcher(this, [this] { refresh(); });
    auto* consumer = new ProviderConsumer(this, container_);
    consumer->bind([this](ConsumerRef& ref) {
        ref.watch(authProvider);
        const std::shared_ptr<const ShellViewHooks> held = ref.watch(shellViewHooksProvider);
        const ShellViewHooks& h = *held;
        timeClockEnabled_ = h.timeClockEnabled ? h.timeClockEnabled(ref) : false;
        bottomBarJobs_ = h.bottomBarJobs ? h.bottomBarJobs(ref) : std::nullopt;
        unreadCount_ = h.unreadMessageCount ? h.unreadMessageCount(ref) : 0;
        timeStatus_ = h.timeClockStatus ? h.timeClockStatus(ref) : std::nullopt;
        hidesSidebar_ = ref.watch(workspaceTabsProvider).hidesSidebar();
        refresh();
    });
}

void AppScaffold::refresh() {
    if (!decided_ || bare_ || !navBar_) {
        return;
    }
    if (!router_) {
        if (Router* router = RouterView::routerOf(this)) {
            attachRouter(router);
            return;
        }
    }
    const AuthState& session = container_.read(authProvider);
    ScaffoldEnvironment environment{.windowWidth = windowWidthOf(this),
                                    .location = router_ ? router_->location() : QString(),
                                    .timeClockEnabled = timeClockEnabled_,
                                    .bottomBarJobs = bottomBarJobs_,
                                    .hidesSidebar = hidesSidebar_};
    layout_ = decideScaffold(session, environment);
    const std::optional<TimeClockNavStatus> timeStatus = layout_.timeClockOn ? timeStatus_ : std::nullopt;

    sidebar_->setVisible(layout_.sidebarLayout && !layout_.sidebarHidden);
    if (auto* list = qobject_cast<ShellSidebar*>(sidebar_)) {
        list->setSelectedFor(environment.location);
    }
    if (auto* list = qobject_cast<ShellSidebar*>(drawerPanel_)) {
        list->setSelectedFor(environment.location);
    }
    shade_->setVisible(layout_.sidebarLayout);
    content_->setObjectName(layout_.sidebarLayout ? QStringLiteral("shell-content") : QStringLiteral("page"));
    host_->setTabsEnabled(layout_.sidebarLayout);
    setupBar_->setVisible(layout_.finishCompanySetup);
    if (!layout_.drawer) {
        closeDrawer();
    }

    navBar_->setVisible(layout_.bottomBar);
    ShellNavigationBar::Model model;
    const AppLocalizations texts = AppLocalizations::of(this);
    for (const QString& route : layout_.routes) {
        model.destinations.append(navDestination(route, texts, timeStatus));
    }
    model.selectedIndex = layout_.selectedIndex;
    model.smallLabels = layout_.smallLabels;
    model.unreadCount = unreadCount_;
    model.timeStatus = timeStatus;
    model.clearIndicator = layout_.timeClockOn && layout_.selectedIndex == layout_.timeClockIndex &&
                           layout_.timeClockIndex >= 0 && timeStatus &&
                           (timeStatus->isCheckedIn || timeStatus->isOnBreak || timeStatus->completedToday);
    navBar_->setModel(model);

    const bool shopUser = layout_.shopUser;
    for (int i = 0; i < reminders_.size(); ++i) {
        if (QWidget* reminder = reminders_[i]) {
            // The first is the check-in reminder (shop users), the second the time clock's.
            reminder->setVisible(i == 0 ? shopUser : layout_.timeClockOn);
        }
    }
    if (const auto install = container_.read(shellViewHooksProvider)->installTimeClockReminderHandler) {
        QPointer<AppScaffold> self(this);
        install([self] {
            if (self) {
                navigateFromShell(self, QStringLiteral("/time-clock"), true);
            }
        });
    }
    placeOverlays();
}

void AppScaffold::placeOverlays() {
    if (!pageArea_) {
        return;
    }
    if (shade_ && content_) {
        shade_->setGeometry(0, 0, 6, content_->height());
        shade_->raise();
    }
    for (const QPointer<QWidget>& reminder : reminders_) {
        if (reminder) {
            reminder->setGeometry(pageArea_->rect());
            reminder->raise();
        }
    }
    if (drawer_) {
        drawer_->setGeometry(rect());
        drawer_->raise();
    }
}

void AppScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
}

bool AppScaffold::isDrawerOpen() const {
    return drawer_ && drawer_->isVisible();
}

void AppScaffold::openDrawer() {
    if (!drawer_ || !layout_.drawer) {
        return;
    }
    placeOverlays();
    drawer_->show();
    drawer_->raise();
}

void AppScaffold::closeDrawer() {
    if (drawer_) {
        drawer_->hide();
    }
}

QCoro::Task<> AppScaffold::onNavigationChanged(int index) {
    if (index < 0 || index >= layout_.routes.size() || !router_) {
        co_return;
    }
    const QString target = layout_.routes[index];
    QPointer<Router> router = router_;
    if (locationPath(router_->location()).startsWith(QLatin1String("/drawing"))) {
        const AppShellTexts texts(AppLocalizations::of(this));
        ConfirmationDialogOptions options{.title = texts.leaveDrawing(),
                                          .message = texts.leaveDrawingMessage(),
                                          .confirmLabel = texts.leave(),
                                          .cancelLabel = texts.stay()};
        const std::optional<bool> leave = co_await ConfirmationDialog::show(this, std::move(options));
        if (leave != true) {
            co_return;
        }
    }
    if (router) {
        router->go(target);
    }
}

}  // namespace calvora
