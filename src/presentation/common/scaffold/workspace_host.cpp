#include "presentation/common/scaffold/workspace_host.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/theme/app_spacing.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/shell/shell_navigation.h"
#include "presentation/common/shell/workspace_tab_catalog.h"
#include "presentation/common/shell/workspace_tab_texts.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "presentation/common/shell/workspace_tabs_persistence.h"
#include "presentation/common/views/view_kit.h"

namespace calvora {

namespace {

constexpr const char* kWorkspaceTabProperty = "calvoraWorkspaceTab";
constexpr int kChipLabelMaxWidth = 180;

QString mainRouterPath(const Router* router) {
    return router ? router->uri().path : QString();
}

}  // namespace

bool isInsideWorkspaceTab(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kWorkspaceTabProperty).toBool()) {
            return true;
        }
    }
    return false;
}

AppIcon workspaceIcon(const QString& name) {
    return appIconFromName(name).value_or(AppIcon::homeOutlined);
}

// --- Chip --------------------------------------------------------------------------------------

WorkspaceTabChip::WorkspaceTabChip(Options options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::sm), 0, int(AppSpacing::xs), 0);
    row->setSpacing(int(AppSpacing::xs) + 2);
    icon_ = new IconView(workspaceIcon(options_.icon), 15, QColor(), this);
    row->addWidget(icon_);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    row->addWidget(label_);
    auto makeButton = [this, row](AppIcon, const char* name) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(22, 22);
        button->setCursor(Qt::ArrowCursor);
        row->addWidget(button);
        return button;
    };
    if (options_.minimizable) {
        minimize_ = makeButton(AppIcon::remove, "chipMinimize");
        connect(minimize_, &QToolButton::clicked, this, &WorkspaceTabChip::minimizeRequested);
    }
    if (options_.closable) {
        close_ = makeButton(AppIcon::close, "chipClose");
        connect(close_, &QToolButton::clicked, this, &WorkspaceTabChip::closeRequested);
    }
    setFixedHeight(WorkspaceTabStrip::kHeight - 8);
}

QString WorkspaceTabChip::labelText() const {
    return options_.label;
}

void WorkspaceTabChip::restyle(const AppThemeData& theme) {
    const QColor color = options_.active ? theme.colorScheme.primary : SchemeRoles::mutedText(theme.colorScheme);
    fill_ = options_.active ? theme.colorScheme.primary : QColor(Qt::transparent);
    if (options_.active) {
        fill_.setAlphaF(0.12);
    }
    radius_ = scaledRadius(this, 8.0);
    icon_->setColor(color);
    const QFont font = roleFont(theme, TextRole::labelLarge, options_.active ? FontWeight::w600 : FontWeight::w500);
    styleLabel(label_, font, color);
    label_->setText(QFontMetrics(font).elidedText(options_.label, Qt::ElideRight, kChipLabelMaxWidth));
    label_->setToolTip(options_.label);
    const AppLocalizations texts = AppLocalizations::of(this);
    if (minimize_) {
        minimize_->setIcon(appIcon(AppIcon::remove, color, 14));
        minimize_->setToolTip(texts.minimize());
    }
    if (close_) {
        close_->setIcon(appIcon(AppIcon::close, color, 14));
        close_->setToolTip(texts.close());
    }
    update();
}

void WorkspaceTabChip::paintEvent(QPaintEvent*) {
    if (fill_.alpha() == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

void WorkspaceTabChip::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        return;
    }
    if (event->button() == Qt::RightButton && options_.renamable) {
        emit renameRequested();
    } else if (event->button() == Qt::LeftButton) {
        emit selected();
    }
}

void WorkspaceTabChip::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && options_.renamable) {
        emit renameRequested();
    }
}

// --- Strip -------------------------------------------------------------------------------------

WorkspaceTabStrip::WorkspaceTabStrip(ProviderContainer& container, Router* mainRouter, QWidget* parent)
    : ThemedWidget(parent), container_(container), mainRouter_(mainRouter) {
    setObjectName(QStringLiteral("workspaceTabStrip"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::sm), 0, int(AppSpacing::sm), 1);
    row->setSpacing(int(AppSpacing::xs));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    auto* chipsHost = new QWidget(scroll);
    chipsHost->setAutoFillBackground(false);
    chipRow_ = new QHBoxLayout(chipsHost);
    chipRow_->setContentsMargins(0, 0, 0, 0);
    chipRow_->setSpacing(int(AppSpacing::xs));
    scroll->setWidget(chipsHost);
    row->addWidget(scroll, 1);
    maximize_ = new QToolButton(this);
    maximize_->setAutoRaise(true);
    maximize_->setObjectName(QStringLiteral("tabMaximize"));
    connect(maximize_, &QToolButton::clicked, this,
            [this] { container_.notifier(workspaceTabsProvider).toggleMaximized(); });
    row->addWidget(maximize_);
    newTab_ = new QToolButton(this);
    newTab_->setAutoRaise(true);
    newTab_->setObjectName(QStringLiteral("newTab"));
    newTab_->setPopupMode(QToolButton::InstantPopup);
    newTab_->setMenu(new QMenu(newTab_));
    connect(newTab_->menu(), &QMenu::aboutToShow, this, [this] {
        QMenu* menu = newTab_->menu();
        menu->clear();
        const AppLocalizations texts = AppLocalizations::of(this);
        const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(container_, texts);
        const QList<std::pair<QString, bool>> entries = newTabEntries();
        const ThemeRef theme = themeOf(this);
        for (int i = 0; i < catalogue.size(); ++i) {
            QAction* action = menu->addAction(
                appIcon(workspaceIcon(catalogue[i].icon), theme->colorScheme.onSurface, 18), catalogue[i].label);
            action->setCheckable(true);
            action->setChecked(entries[i].second);
            connect(action, &QAction::triggered, this, [this, i] { openCatalogueEntry(i); });
        }
    });
    row->addWidget(newTab_);

    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        ref.watch(workspaceTabsProvider);
        rebuild();
    });
    setMainRouter(mainRouter);
}

void WorkspaceTabStrip::setMainRouter(Router* router) {
    disconnect(mainConnection_);
    mainRouter_ = router;
    if (mainRouter_) {
        mainConnection_ = connect(mainRouter_, &Router::changed, this, &WorkspaceTabStrip::rebuild);
    }
    rebuild();
}

QList<std::pair<QString, bool>> WorkspaceTabStrip::newTabEntries() const {
    const AppLocalizations texts = AppLocalizations::of(this);
    const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(container_, texts);
    const WorkspaceTabsState& state = container_.read(workspaceTabsProvider);
    QList<std::pair<QString, bool>> entries;
    for (const WorkspaceTabSpec& spec : catalogue) {
        entries.append({spec.label, indexOfTabShowing(state, spec.route) >= 0});
    }
    return entries;
}

void WorkspaceTabStrip::openCatalogueEntry(int index) {
    const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(container_, AppLocalizations::of(this));
    if (index >= 0 && index < catalogue.size()) {
        container_.notifier(workspaceTabsProvider).open(catalogue[index]);
    }
}

void WorkspaceTabStrip::followRouters(const WorkspaceTabsState& state) {
    QSet<const Router*> live;
    for (const WorkspaceTab& tab : state.tabs) {
        Router* router = tab.router();
        if (!router) {
            continue;
        }
        live.insert(router);
        if (!routerConnections_.contains(router)) {
            routerConnections_.insert(router, connect(router, &Router::changed, this, &WorkspaceTabStrip::rebuild));
        }
    }
    for (auto it = routerConnections_.begin(); it != routerConnections_.end();) {
        if (!live.contains(it.key())) {
            disconnect(it.value());
            it = routerConnections_.erase(it);
        } else {
            ++it;
        }
    }
}

void WorkspaceTabStrip::rebuild() {
    const WorkspaceTabsState state = container_.read(workspaceTabsProvider);
    followRouters(state);
    const AppLocalizations texts = AppLocalizations::of(this);
    const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(container_, texts);
    for (WorkspaceTabChip* chip : chips_) {
        chip->deleteLater();
        chip->hide();
    }
    chips_.clear();
    while (chipRow_->count() > 0) {
        delete chipRow_->takeAt(0);
    }
    const WorkspaceChip main = mainPageChip(catalogue, mainRouterPath(mainRouter_), texts);
    auto* mainChip = new WorkspaceTabChip({.icon = main.icon, .label = main.label, .active = state.activeIndex == 0});
    connect(mainChip, &WorkspaceTabChip::selected, this,
            [this] { container_.notifier(workspaceTabsProvider).activate(0); });
    chips_.append(mainChip);
    for (int i = 0; i < state.tabs.size(); ++i) {
        const WorkspaceChip look = tabChip(catalogue, state.tabs[i], texts);
        const bool active = state.activeIndex == i + 1;
        auto* chip = new WorkspaceTabChip({.icon = look.icon,
                                           .label = look.label,
                                           .active = active,
                                           .closable = true,
                                           .minimizable = active,
                                           .renamable = true});
        connect(chip, &WorkspaceTabChip::selected, this,
                [this, i] { container_.notifier(workspaceTabsProvider).activate(i + 1); });
        connect(chip, &WorkspaceTabChip::minimizeRequested, this,
                [this] { container_.notifier(workspaceTabsProvider).minimizeActive(); });
        connect(chip, &WorkspaceTabChip::closeRequested, this, [this, i] { confirmClose(i); });
        connect(chip, &WorkspaceTabChip::renameRequested, this, [this, i] { promptRename(i); });
        chips_.append(chip);
    }
    for (WorkspaceTabChip* chip : chips_) {
        chipRow_->addWidget(chip);
    }
    chipRow_->addStretch(1);
    maximize_->setVisible(state.activeIndex != 0);
    restyleNow();
}

void WorkspaceTabStrip::restyle(const AppThemeData& theme) {
    border_ = theme.colorScheme.outlineVariant;
    const AppLocalizations texts = AppLocalizations::of(this);
    const WorkspaceTabTexts tabTexts(texts);
    const bool maximized = container_.read(workspaceTabsProvider).maximized;
    const QColor muted = SchemeRoles::mutedText(theme.colorScheme);
    maximize_->setIcon(appIcon(maximized ? AppIcon::fullscreenExit : AppIcon::fullscreen, muted, 18));
    maximize_->setToolTip(maximized ? texts.restore() : tabTexts.maximize());
    newTab_->setIcon(appIcon(AppIcon::add, muted, 18));
    newTab_->setToolTip(texts.openInNewTab());
    update();
}

void WorkspaceTabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(border_, 1));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

QCoro::Task<> WorkspaceTabStrip::promptRename(int index) {
    const WorkspaceTabsState state = container_.read(workspaceTabsProvider);
    if (index < 0 || index >= state.tabs.size()) {
        co_return;
    }
    const AppLocalizations texts = AppLocalizations::of(this);
    const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(container_, texts);
    const QString start = tabRenameText(catalogue, state.tabs[index], texts);

    auto* field = new QLineEdit(start);
    field->setPlaceholderText(texts.name());
    field->setObjectName(QStringLiteral("renameField"));
    auto* cancel = makeButton(ButtonKind::text, texts.cancel());
    auto* save = makeButton(ButtonKind::filled, texts.save());
    auto* frame = new AlertDialogFrame({.title = texts.rename(), .content = field, .actions = {cancel, save}});
    DialogRoute* route = DialogRoute::open(this, frame);
    if (!route) {
        co_return;
    }
    QPointer<DialogRoute> guard(route);
    connect(cancel, &QPushButton::clicked, route, [guard] {
        if (guard)
            guard->dismiss();
    });
    const std::function<void()> submit = [guard, field] {
        if (guard)
            guard->close(field->text());
    };
    connect(save, &QPushButton::clicked, route, submit);
    connect(field, &QLineEdit::returnPressed, route, submit);
    field->setFocus();
    QPointer<WorkspaceTabStrip> self(this);
    ProviderContainer* container = &container_;
    const std::optional<QString> text = co_await awaitRouteResult<QString>(route);
    if (self && text) {
        container->notifier(workspaceTabsProvider).rename(index, *text);
    }
}

QCoro::Task<> WorkspaceTabStrip::confirmClose(int index) {
    const WorkspaceTabsState state = container_.read(workspaceTabsProvider);
    if (index < 0 || index >= state.tabs.size()) {
        co_return;
    }
    const AppLocalizations texts = AppLocalizations::of(this);
    const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(container_, texts);
    const QString name = tabCloseName(catalogue, state.tabs[index], texts);
    ConfirmationDialogOptions options{.title = texts.close(),
                                      .message = WorkspaceTabTexts(texts).closeTabConfirmation(name),
                                      .confirmLabel = texts.close()};
    QPointer<WorkspaceTabStrip> self(this);
    ProviderContainer* container = &container_;
    const std::optional<bool> confirmed = co_await ConfirmationDialog::show(this, std::move(options));
    if (self && confirmed == true) {
        container->notifier(workspaceTabsProvider).close(index);
    }
}

// --- Host --------------------------------------------------------------------------------------

WorkspaceHost::WorkspaceHost(ProviderContainer& container, QWidget* mainPage, Router* mainRouter, QWidget* parent)
    : QWidget(parent), container_(container), mainPage_(mainPage) {
    setObjectName(QStringLiteral("workspaceHost"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    strip_ = new WorkspaceTabStrip(container, mainRouter, this);
    column->addWidget(strip_);
    stack_ = new QStackedWidget(this);
    if (!mainPage_) {
        mainPage_ = new QWidget;
    }
    stack_->addWidget(mainPage_);
    column->addWidget(stack_, 1);
    persistence_ = new WorkspaceTabsPersistence(container, this);

    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        ref.watch(workspaceTabsProvider);
        sync();
    });
}

WorkspaceHost::~WorkspaceHost() = default;

bool WorkspaceHost::tabsFit() const {
    const QWidget* top = window();
    return tabsEnabled_ && workspaceTabsFit(double(top ? top->width() : width()));
}

void WorkspaceHost::setTabsEnabled(bool enabled) {
    if (tabsEnabled_ != enabled) {
        tabsEnabled_ = enabled;
        sync();
    }
}

void WorkspaceHost::setMainRouter(Router* router) {
    strip_->setMainRouter(router);
}

QWidget* WorkspaceHost::currentView() const {
    return stack_->currentWidget();
}

RouterView* WorkspaceHost::viewOfTab(const Router* router) const {
    const auto it = views_.constFind(router);
    return it == views_.constEnd() ? nullptr : it->data();
}

void WorkspaceHost::sync() {
    const WorkspaceTabsState state = container_.read(workspaceTabsProvider);
    QSet<const Router*> live;
    for (const WorkspaceTab& tab : state.tabs) {
        Router* router = tab.router();
        if (!router) {
            continue;
        }
        live.insert(router);
        if (!views_.value(router)) {
            // The marker is in place before the tab's router view builds its first page, so
            // the frame of that page already knows it stands inside a tab.
            auto* holder = new QWidget;
            holder->setProperty(kWorkspaceTabProperty, true);
            auto* holderLayout = new QVBoxLayout(holder);
            holderLayout->setContentsMargins(0, 0, 0, 0);
            auto* view = new RouterView(router, holder);
            holderLayout->addWidget(view);
            stack_->addWidget(holder);
            views_.insert(router, view);
        }
    }
    for (auto it = views_.begin(); it != views_.end();) {
        if (!live.contains(it.key())) {
            if (it.value()) {
                QWidget* holder = it.value()->parentWidget();
                stack_->removeWidget(holder);
                holder->deleteLater();
            }
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    const bool fit = tabsFit();
    strip_->setVisible(fit);
    QWidget* shown = mainPage_;
    if (fit) {
        if (const WorkspaceTab* active = state.activeTab()) {
            if (RouterView* view = viewOfTab(active->router())) {
                shown = view->parentWidget();
            }
        }
    }
    stack_->setCurrentWidget(shown);
}

void WorkspaceHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sync();
    if (!started_) {
        started_ = true;
        QPointer<WorkspaceTabsPersistence> persistence(persistence_);
        QTimer::singleShot(0, this, [persistence] {
            if (persistence) {
                persistence->start();
            }
        });
    }
}

void WorkspaceHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool fit = tabsFit();
    if (fit != strip_->isVisible()) {
        sync();
    }
}

// --- Open-in-tab affordance --------------------------------------------------------------------

OpenInTabAffordance::OpenInTabAffordance(ProviderContainer& container, std::optional<QString> route, QWidget* child,
                                         QWidget* parent)
    : QWidget(parent), container_(container), route_(std::move(route)), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!child_) {
        child_ = new QWidget(this);
    }
    layout->addWidget(child_);
    child_->installEventFilter(this);
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(500);
    connect(longPress_, &QTimer::timeout, this, [this] {
        if (offeredSpec()) {
            showMenu(child_->mapToGlobal(pressPos_));
        }
    });
}

std::optional<WorkspaceTabSpec> OpenInTabAffordance::offeredSpec() const {
    if (!workspaceTabsFit(this)) {
        return std::nullopt;
    }
    const AppLocalizations texts = AppLocalizations::of(this);
    return specForRoute(workspaceTabCatalog(container_, texts), route_, false, texts);
}

bool OpenInTabAffordance::openInNewTab() {
    const std::optional<WorkspaceTabSpec> spec = offeredSpec();
    return spec && container_.notifier(workspaceTabsProvider).open(*spec);
}

void OpenInTabAffordance::showMenu(const QPoint& globalPos) {
    const ThemeRef theme = themeOf(this);
    QMenu menu(this);
    QAction* open = menu.addAction(appIcon(AppIcon::tab, theme->colorScheme.onSurface, 18),
                                   AppLocalizations::of(this).openInNewTab());
    if (menu.exec(globalPos) == open) {
        openInNewTab();
    }
}

bool OpenInTabAffordance::eventFilter(QObject* watched, QEvent* event) {
    if (watched != child_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::ContextMenu:
            if (offeredSpec()) {
                showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            pressPos_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            longPress_->start();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Leave:
            longPress_->stop();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace calvora
