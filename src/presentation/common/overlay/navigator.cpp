#include "presentation/common/overlay/navigator.h"

#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "presentation/common/overlay/fallback_router.h"
#include "presentation/common/overlay/overlay_route.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace calvora {

Navigator::Navigator(QWidget* host, bool nested) : QObject(host), host_(host), nested_(nested) {
    setObjectName(QStringLiteral("calvora_navigator"));
    host_->installEventFilter(this);
}

Navigator* Navigator::forHost(QWidget* host) {
    if (!host)
        return nullptr;
    if (auto* existing = host->findChild<Navigator*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Navigator(host, false);
}

Navigator* Navigator::root(const QWidget* context) {
    if (!context)
        return nullptr;
    return forHost(const_cast<QWidget*>(context)->window());
}

Navigator* Navigator::of(const QWidget* context, bool rootNavigator) {
    if (!context)
        return nullptr;
    if (!rootNavigator) {
        for (const QWidget* w = context; w && !w->isWindow(); w = w->parentWidget()) {
            if (auto* view = qobject_cast<const NestedNavigatorView*>(w))
                return view->navigator();
        }
    }
    return root(context);
}

void Navigator::push(OverlayRoute* route, QWidget* opener) {
    if (!route || route->navigator_)
        return;
    routes_.append(route);
    route->attach(this, opener);
    emit routesChanged();
}

bool Navigator::pop(std::any result) {
    if (!canPop())
        return false;
    topRoute()->close(std::move(result));
    return true;
}

bool Navigator::canPop() const {
    const int count = int(routes().size());
    return nested_ ? count > 1 : count > 0;
}

void Navigator::removeRoute(OverlayRoute* route) {
    if (route && route->navigator_ == this)
        route->dismiss();
}

QList<OverlayRoute*> Navigator::routes() const {
    QList<OverlayRoute*> active;
    for (const auto& route : routes_) {
        if (route && !route->hasEnded())
            active.append(route);
    }
    return active;
}

OverlayRoute* Navigator::topRoute() const {
    const auto active = routes();
    return active.isEmpty() ? nullptr : active.last();
}

void Navigator::raiseRoutes() {
    for (OverlayRoute* route : routes())
        route->raise();
}

void Navigator::routeEnded(OverlayRoute* route) {
    routes_.removeAll(route);
    emit routesChanged();
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_) {
        if (event->type() == QEvent::Resize) {
            for (OverlayRoute* route : routes())
                route->setGeometry(host_->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            auto* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !qobject_cast<OverlayRoute*>(child) && !routes_.isEmpty()) {
                // A child added later would cover the routes; lift them again once it is
                // in place.
                QPointer<Navigator> self(this);
                QTimer::singleShot(0, this, [self] {
                    if (self)
                        self->raiseRoutes();
                });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

NestedNavigatorView::NestedNavigatorView(QWidget* firstPage, QWidget* parent)
    : QWidget(parent), navigator_(new Navigator(this, true)) {
    if (firstPage)
        pushPage(firstPage, this);
}

OverlayRoute* NestedNavigatorView::pushPage(QWidget* page, QWidget* opener) {
    auto* route = new OverlayRoute(
        {.barrierColor = {}, .barrierDismissible = false, .blocksBack = false, .fullPage = true}, page);
    navigator_->push(route, opener);
    return route;
}

QWidget* logicalParent(const QWidget* widget) {
    if (!widget)
        return nullptr;
    if (auto* route = qobject_cast<const OverlayRoute*>(widget)) {
        if (route->opener())
            return route->opener();
    }
    return widget->parentWidget();
}

Router* routerFor(const QWidget* context) {
    for (const QWidget* w = context; w; w = logicalParent(w)) {
        if (auto* view = qobject_cast<const RouterView*>(w))
            return view->router();
    }
    ProviderContainer* container = containerOf(context);
    return container ? container->read(fallbackRouterProvider)->router.data() : nullptr;
}

}  // namespace calvora
