#pragma once

#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/router/page_transitions_builder.h"
#include "core/router/router.h"

class QStackedWidget;

namespace calvora {

// Shows a router's stack: the top page is visible, every page below stays alive (hidden)
// while it is on the stack, and a shell page is its frame around a nested stack that
// shows the shell's own top page. Follows the router after every navigation: pages whose
// key stays are kept (their entry's update hook is told of a new state), new pages are
// built, pages that left are deleted. With a page-transitions builder, a change of the top
// page is animated over the page's place (see PageTransitionsBuilder) while the view is
// shown; hidden, it changes pages at once.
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

    // Animates later changes of the top page through `builder`; null turns animation off.
    void setPageTransitionsBuilder(std::shared_ptr<const PageTransitionsBuilder> builder);
    const std::shared_ptr<const PageTransitionsBuilder>& pageTransitionsBuilder() const { return transitions_; }
    // The view the builder made for the change under way, and its primary animation; null
    // when no change is animated now.
    QWidget* transitionView() const;
    QVariantAnimation* transitionAnimation() const { return transition_; }

    // The page a widget belongs to: the nearest enclosing page of any router view.
    static std::optional<quint64> pageIdOf(const QWidget* widget);
    // The router of the nearest router view around a widget, or null.
    static Router* routerOf(const QWidget* widget);

private:
    struct Slot {
        QPointer<QWidget> widget;         // the page, or the shell's frame
        QPointer<QStackedWidget> nested;  // a shell's nested stack
        quint64 revision = 0;
    };

    void sync();
    void syncStack(QStackedWidget* host, const std::vector<RoutePage>& pages, std::unordered_set<quint64>& live);
    void build(Slot& slot, const RoutePage& page);
    QWidget* buildErrorPage(const RouteState& state) const;
    void dropSlot(Slot& slot);
    void animateChange(quint64 previousTop, const QPixmap& previousPicture, const QRect& previousArea,
                       const std::unordered_set<quint64>& builtBefore);
    void startTransition(const QPixmap& moving, const QRect& area, const QPixmap& beneath,
                         PageTransitionDirection direction);
    void finishTransition();

    QPointer<Router> router_;
    QStackedWidget* root_ = nullptr;
    std::unordered_map<quint64, Slot> slots_;
    quint64 topId_ = 0;
    bool syncing_ = false;
    bool resyncWanted_ = false;
    std::shared_ptr<const PageTransitionsBuilder> transitions_;
    QPointer<QWidget> transitionStage_;
    QPointer<QVariantAnimation> transition_;
};

}  // namespace calvora
