#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/router/router.h"

class QStackedWidget;

namespace calvora {

// Shows a router's stack: the top page is visible, every page below stays alive (hidden)
// while it is on the stack, and a shell page is its frame around a nested stack that
// shows the shell's own top page. Follows the router after every navigation: pages whose
// key stays are kept (their entry's update hook is told of a new state), new pages are
// built, pages that left are deleted.
class RouterView : public QWidget {
    Q_OBJECT
public:
    explicit RouterView(Router* router, QWidget* parent = nullptr);
    ~RouterView() override;

    Router* router() const { return router_; }
    // The widget of the top content page (null before anything was built).
    QWidget* currentPage() const;
    // The widget of a page (a shell's frame for a shell page), or null.
    QWidget* pageWidget(quint64 pageId) const;

    // The page a widget belongs to: the nearest enclosing page of any router view.
    static std::optional<quint64> pageIdOf(const QWidget* widget);
    // The router of the nearest router view around a widget, or null.
    static Router* routerOf(const QWidget* widget);

private:
    struct Slot {
        QPointer<QWidget> widget;          // the page, or the shell's frame
        QPointer<QStackedWidget> nested;   // a shell's nested stack
        quint64 revision = 0;
    };

    void sync();
    void syncStack(QStackedWidget* host, const std::vector<RoutePage>& pages, std::unordered_set<quint64>& live);
    void build(Slot& slot, const RoutePage& page);
    QWidget* buildErrorPage(const RouteState& state) const;
    void dropSlot(Slot& slot);

    QPointer<Router> router_;
    QStackedWidget* root_ = nullptr;
    std::unordered_map<quint64, Slot> slots_;
    quint64 topId_ = 0;
    bool syncing_ = false;
    bool resyncWanted_ = false;
};

}  // namespace calvora
