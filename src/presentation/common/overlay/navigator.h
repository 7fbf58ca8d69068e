#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <any>

namespace calvora {

class OverlayRoute;
class Router;

// A stack of modal routes over one area (the host widget): the layer the shared dialogs,
// sheets and overlays open on, standing in for a navigator of routes.
//
// Every window has a root navigator over its whole area (Navigator::root, made on first
// use). An embedded-screen dialog holds a nested navigator of its own (NestedNavigatorView),
// so pages pushed inside it stay in the dialog. Navigator::of finds the nearest one.
//
//   Navigator* nav = Navigator::of(this);                  // nearest
//   Navigator* root = Navigator::of(this, true);          // the window's
//   nav->push(route, this);                                // `this` is the opener
//   nav->pop(true);                                        // closes the top route
//
// Routes cover the host completely and follow its size; they stay above the host's other
// children, also those added later.
class Navigator : public QObject {
    Q_OBJECT
public:
    // The navigator attached to `host`, attached now when there is none.
    static Navigator* forHost(QWidget* host);
    // The root navigator of the window `context` lies in; null for a null context.
    static Navigator* root(const QWidget* context);
    // The nearest navigator around `context` (a nested one, or the root one), or the root
    // one when `rootNavigator` is true.
    static Navigator* of(const QWidget* context, bool rootNavigator = false);

    QWidget* host() const { return host_; }
    bool isNested() const { return nested_; }

    // Puts the route on top; `opener` is the widget that asked for it.
    void push(OverlayRoute* route, QWidget* opener);
    // Closes the top route with `result`; false when there is nothing to pop (no route,
    // or only the first page of a nested navigator).
    bool pop(std::any result = {});
    // Whether pop() would close something.
    bool canPop() const;
    // Ends `route` without a value wherever it stands in the stack.
    void removeRoute(OverlayRoute* route);

    // Active routes, bottom first.
    QList<OverlayRoute*> routes() const;
    OverlayRoute* topRoute() const;

    // Keeps the routes above every other child of the host.
    void raiseRoutes();

signals:
    void routesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Navigator(QWidget* host, bool nested);
    friend class NestedNavigatorView;
    friend class OverlayRoute;
    void routeEnded(OverlayRoute* route);

    QWidget* host_;
    bool nested_;
    QList<QPointer<OverlayRoute>> routes_;
};

// The area of a nested navigator: its first page is `firstPage`; pages pushed on it
// (Navigator::of from inside) stack above it, and Tab stays inside.
class NestedNavigatorView : public QWidget {
    Q_OBJECT
public:
    explicit NestedNavigatorView(QWidget* firstPage, QWidget* parent = nullptr);

    Navigator* navigator() const { return navigator_; }
    // Pushes a full page showing `page`.
    OverlayRoute* pushPage(QWidget* page, QWidget* opener);

private:
    Navigator* navigator_;
};

// The logical parent of a widget: its parent widget, or for a route its opener. Lookups
// of the context (message host, router) climb this chain so that a dialog finds what its
// opener found.
QWidget* logicalParent(const QWidget* widget);

// The router of the page a widget belongs to, following the logical chain; else the
// fallback router of the widget's container (fallbackRouterProvider); else null.
Router* routerFor(const QWidget* context);

}  // namespace calvora
