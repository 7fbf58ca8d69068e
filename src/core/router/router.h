#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/router/route_observer.h"
#include "core/router/route_state.h"
#include "core/router/route_table.h"

namespace calvora {

// Receives the result of a pushed page once it leaves the stack: the value given to
// pop(), or an empty value when the page went any other way. It runs from the event loop
// after the navigation that removed the page, so it may delete the router.
using PopCallback = std::function<void(std::any result)>;

struct RouterConfig {
    std::shared_ptr<const RouteTable> table;
    QString initialLocation = QStringLiteral("/");
    std::any initialExtra;
    // Runs before the routes' own redirects on every location the router resolves,
    // including locations no route matches (its state then has an empty fullPath).
    RouteRedirect redirect;
    // Redirects allowed while resolving one navigation; one more is an error.
    int redirectLimit = 5;
    // The page shown for an error (no match, redirect loop); null gives a plain one.
    PageBuilder errorBuilder;
    // Not owned; each must outlive the router or be removed first.
    std::vector<RouteObserver*> observers;
};

// A URL router over a shared route table: it resolves locations (redirects first), keeps
// the stack of pages (shell pages holding nested stacks) and tells observers and its view
// when that stack changes. Several routers may use one table; each keeps its own stack.
//
// Navigation called while the router is busy (from a redirect, an observer, a changed()
// handler or a page builder) runs after the current navigation has finished.
class Router : public QObject {
    Q_OBJECT
public:
    explicit Router(RouterConfig config, QObject* parent = nullptr);
    ~Router() override;

    // Replaces the whole stack with the pages of `location` (its parents' pages below it).
    void go(const QString& location, std::any extra = {});
    // Puts the page of `location` on top; inside the current shell when it belongs there.
    void push(const QString& location, std::any extra = {}, PopCallback onPop = {});
    // push() as a task that completes with the page's result when it leaves the stack.
    QCoro::Task<std::any> pushForResult(QString location, std::any extra = {});
    // Removes the top page and hands `result` to whoever pushed it. False (and nothing
    // happens) when only one page is left.
    bool pop(std::any result = {});
    bool canPop() const;
    // Replaces the top page by the page of `location`, keeping its key: when the route is
    // the same, the page is kept and updated instead of rebuilt.
    void replace(const QString& location, std::any extra = {});

    // Navigation by route name; false (and no navigation) when the name is unknown or a
    // path parameter is missing.
    bool goNamed(const QString& name, const QMap<QString, QString>& pathParameters = {},
                 const QMap<QString, QString>& queryParameters = {}, std::any extra = {});
    bool pushNamed(const QString& name, const QMap<QString, QString>& pathParameters = {},
                   const QMap<QString, QString>& queryParameters = {}, std::any extra = {}, PopCallback onPop = {});
    std::optional<QString> namedLocation(const QString& name, const QMap<QString, QString>& pathParameters = {},
                                         const QMap<QString, QString>& queryParameters = {}) const;

    // The location of the top page (pushed pages included), as text and parsed.
    QString location() const;
    RouteUri uri() const;
    // The state of the top page; its error is set while the error page is on top.
    const RouteState& currentState() const;
    // The root stack, bottom first; shell pages hold their nested stacks.
    const std::vector<RoutePage>& pages() const { return pages_; }
    // Every content page bottom to top, across nested shells.
    std::vector<const RoutePage*> contentPages() const;
    const std::shared_ptr<const RouteTable>& table() const { return config_.table; }
    const PageBuilder& errorBuilder() const { return config_.errorBuilder; }

    void addObserver(RouteObserver* observer);
    void removeObserver(RouteObserver* observer);

    // Connects a change notifier: each of its signals re-runs the redirects.
    template <typename Sender, typename Signal>
    QMetaObject::Connection refreshOn(const Sender* sender, Signal signal) {
        return connect(sender, signal, this, &Router::refresh);
    }

public slots:
    // Re-runs the redirects for the current location; goes where they lead, if elsewhere.
    void refresh();

signals:
    // After every navigation, once the stack is in place and observers were told.
    void changed();

private:
    struct Resolution {
        RouteUri uri;
        RouteMatch match;
        std::any extra;
        QString error;
    };
    enum class PushMode { Push, Replace };

    Resolution resolve(const QString& location, std::any extra) const;
    RouteState stateFor(const Resolution& resolution, std::size_t step, const QString& routerKey) const;
    RoutePage contentPage(const Resolution& resolution, std::size_t step, const QString& routerKey) const;
    RoutePage errorPage(const Resolution& resolution, const QString& routerKey) const;
    void fillPages(std::vector<RoutePage>& stack, const Resolution& resolution, std::size_t from,
                   const QString& imperativeKey) const;

    void run(std::function<void()> navigation);
    void applyGo(const Resolution& resolution);
    void applyPush(const Resolution& resolution, PushMode mode, PopCallback onPop);
    void commit(std::vector<RoutePage> next, std::unordered_map<quint64, std::any> results);
    QString nextImperativeKey(const QString& base);

    RouterConfig config_;
    std::vector<RoutePage> pages_;
    std::unordered_map<quint64, PopCallback> popCallbacks_;
    std::deque<std::function<void()>> pending_;
    bool busy_ = false;
    quint64 imperativeSerial_ = 0;
};

}  // namespace calvora
