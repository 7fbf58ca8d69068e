#include "core/router/router_view.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcRouterView, "calvora.router.view")

constexpr const char* pageIdProperty = "calvoraRoutePageId";

QString failureText(const std::exception* e) {
    return e ? QString::fromUtf8(e->what()) : QStringLiteral("unknown failure");
}

// The error page used when the router has none of its own.
QWidget* plainErrorPage(const RouteState& state) {
    auto* label = new QLabel(QStringLiteral("%1\n%2").arg(state.location(), state.error));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The id of the top content page of a stack (inside shells), 0 for an empty stack.
quint64 topOf(const std::vector<RoutePage>& pages) {
    quint64 top = 0;
    for (const RoutePage* page = pages.empty() ? nullptr : &pages.back(); page;
         page = page->isShell() && !page->children.empty() ? &page->children.back() : nullptr) {
        top = page->id;
    }
    return top;
}

// A still picture of a page, scaled to its own size: what a transition builder animates.
class PageStill : public QWidget {
public:
    explicit PageStill(QPixmap picture) : picture_(std::move(picture)) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    }

private:
    QPixmap picture_;
};

// Holds the builder's view over the page's place, on a picture of what lies beneath the
// moving page (the covered page during a push; nothing during a pop, where the page
// coming back is live underneath). Lets the pointer through to the live page.
class TransitionStage : public QWidget {
public:
    TransitionStage(QWidget* view, QPixmap beneath, QWidget* parent)
        : QWidget(parent), view_(view), beneath_(std::move(beneath)) {
        setObjectName(QStringLiteral("pageTransitionStage"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        view->setParent(this);
        view->setFocusPolicy(Qt::NoFocus);
        view->show();
    }
    QWidget* view() const { return view_; }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (view_)
            view_->setGeometry(rect());
    }
    void paintEvent(QPaintEvent*) override {
        if (beneath_.isNull())
            return;
        QPainter painter(this);
        painter.drawPixmap(rect(), beneath_);
    }

private:
    QPointer<QWidget> view_;
    QPixmap beneath_;
};

}  // namespace

RouterView::RouterView(Router* router, QWidget* parent) : QWidget(parent), router_(router) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    root_ = new QStackedWidget(this);
    layout->addWidget(root_);
    if (router_) {
        connect(router_, &Router::changed, this, &RouterView::sync);
        sync();
    }
}

RouterView::~RouterView() = default;

QWidget* RouterView::currentPage() const {
    return pageWidget(topId_);
}

QWidget* RouterView::pageWidget(quint64 pageId) const {
    const auto it = slots_.find(pageId);
    return it == slots_.end() ? nullptr : it->second.widget.data();
}

std::optional<quint64> RouterView::pageIdOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant id = w->property(pageIdProperty);
        if (id.isValid()) {
            return id.toULongLong();
        }
    }
    return std::nullopt;
}

Router* RouterView::routerOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* view = qobject_cast<const RouterView*>(w)) {
            return view->router();
        }
    }
    return nullptr;
}

void RouterView::setPageTransitionsBuilder(std::shared_ptr<const PageTransitionsBuilder> builder) {
    finishTransition();
    transitions_ = std::move(builder);
}

QWidget* RouterView::transitionView() const {
    const auto* stage = static_cast<const TransitionStage*>(transitionStage_.data());
    return stage ? stage->view() : nullptr;
}

void RouterView::sync() {
    // A page built here may navigate at once; its navigation is followed after this pass.
    if (syncing_) {
        resyncWanted_ = true;
        return;
    }
    // What an animated change needs of the page on top now, taken before it may be hidden.
    const quint64 previousTop = topId_;
    QPixmap previousPicture;
    QRect previousArea;
    std::unordered_set<quint64> builtBefore;
    if (transitions_ && router_ && isVisible() && topOf(router_->pages()) != topId_ &&
        transitions_->transitionDuration() > 0) {
        if (QWidget* top = currentPage(); top && top->isVisible()) {
            previousPicture = top->grab();
            previousArea = QRect(top->mapTo(this, QPoint(0, 0)), top->size());
        }
        for (const auto& [id, slot] : slots_) {
            builtBefore.insert(id);
        }
    }
    syncing_ = true;
    do {
        resyncWanted_ = false;
        if (!router_) {
            break;
        }
        // A copy: builders and update hooks may navigate, which replaces the router's stack.
        const std::vector<RoutePage> pages = router_->pages();
        std::unordered_set<quint64> live;
        syncStack(root_, pages, live);
        topId_ = topOf(pages);
        for (auto it = slots_.begin(); it != slots_.end();) {
            if (live.count(it->first)) {
                ++it;
                continue;
            }
            dropSlot(it->second);
            it = slots_.erase(it);
        }
    } while (resyncWanted_);
    syncing_ = false;
    if (!previousPicture.isNull()) {
        animateChange(previousTop, previousPicture, previousArea, builtBefore);
    }
}

void RouterView::animateChange(quint64 previousTop, const QPixmap& previousPicture, const QRect& previousArea,
                               const std::unordered_set<quint64>& builtBefore) {
    if (previousTop == 0 || topId_ == previousTop || topId_ == 0) {
        return;
    }
    const bool previousLeft = slots_.find(previousTop) == slots_.end();
    if (previousLeft && builtBefore.count(topId_)) {
        // Back to a page that was below: the leaving page goes out over it.
        startTransition(previousPicture, previousArea, QPixmap(), PageTransitionDirection::pop);
        return;
    }
    QWidget* page = currentPage();
    if (!page) {
        return;
    }
    // The new page's geometry is settled by the pending layout requests.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!page->isVisible()) {
        return;
    }
    startTransition(page->grab(), QRect(page->mapTo(this, QPoint(0, 0)), page->size()), previousPicture,
                    PageTransitionDirection::push);
}

void RouterView::startTransition(const QPixmap& moving, const QRect& area, const QPixmap& beneath,
                                 PageTransitionDirection direction) {
    finishTransition();
    const int duration = transitions_ ? transitions_->transitionDuration() : 0;
    if (duration <= 0 || moving.isNull() || area.isEmpty()) {
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    if (direction == PageTransitionDirection::pop) {
        animation->setDirection(QAbstractAnimation::Backward);
        animation->setCurrentTime(duration);
    }
    auto* still = new PageStill(moving);
    still->resize(area.size());
    QPointer<QWidget> stillGuard = still;
    QWidget* view = nullptr;
    try {
        view = transitions_->buildTransitions(still, animation, direction);
    } catch (const std::exception& e) {
        qCWarning(lcRouterView) << "the page transition failed:" << e.what();
    } catch (...) {
        qCWarning(lcRouterView) << "the page transition failed";
    }
    // The builder may have put the picture into its view, or dropped it.
    if (stillGuard && stillGuard != view && !stillGuard->parentWidget()) {
        delete stillGuard.data();
    }
    if (!view) {
        delete animation;
        return;
    }
    auto* stage = new TransitionStage(view, beneath, this);
    stage->setGeometry(area);
    stage->raise();
    stage->show();
    transitionStage_ = stage;
    transition_ = animation;
    connect(animation, &QAbstractAnimation::finished, this, &RouterView::finishTransition);
    animation->start();
}

void RouterView::finishTransition() {
    QPointer<QVariantAnimation> animation = transition_;
    QPointer<QWidget> stage = transitionStage_;
    transition_ = nullptr;
    transitionStage_ = nullptr;
    if (animation) {
        animation->disconnect(this);
        animation->stop();
        animation->deleteLater();
    }
    if (stage) {
        stage->hide();
        stage->deleteLater();
    }
}

void RouterView::syncStack(QStackedWidget* host, const std::vector<RoutePage>& pages,
                           std::unordered_set<quint64>& live) {
    QWidget* top = nullptr;
    for (const RoutePage& page : pages) {
        live.insert(page.id);
        Slot& slot = slots_[page.id];
        if (!slot.widget) {
            build(slot, page);
        } else if (slot.revision != page.revision) {
            slot.revision = page.revision;
            if (page.entry && page.entry->update) {
                try {
                    page.entry->update(slot.widget, page.state);
                } catch (const std::exception& e) {
                    qCWarning(lcRouterView) << "updating the page of" << page.state.location() << "failed:" << e.what();
                }
            }
        }
        if (page.isShell() && slot.nested) {
            syncStack(slot.nested, page.children, live);
        }
        if (host->indexOf(slot.widget) < 0) {
            host->addWidget(slot.widget);
        }
        top = slot.widget;
    }
    if (top) {
        host->setCurrentWidget(top);
    }
}

void RouterView::build(Slot& slot, const RoutePage& page) {
    slot.revision = page.revision;
    QWidget* widget = nullptr;
    if (page.isShell()) {
        auto* nested = new QStackedWidget;
        try {
            widget = page.entry->shellBuilder(page.state, nested);
        } catch (const std::exception& e) {
            qCWarning(lcRouterView) << "the frame of" << page.state.location() << "failed:" << failureText(&e);
        } catch (...) {
            qCWarning(lcRouterView) << "the frame of" << page.state.location() << "failed";
        }
        if (!widget) {
            widget = new QWidget;
            auto* layout = new QVBoxLayout(widget);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(nested);
        } else if (nested->parentWidget() == nullptr) {
            qCWarning(lcRouterView) << "the frame of" << page.state.location() << "does not show its pages";
            nested->setParent(widget);
        }
        slot.nested = nested;
    } else {
        QString failure;
        try {
            widget = page.isError() ? buildErrorPage(page.state) : page.entry->builder(page.state);
        } catch (const std::exception& e) {
            failure = failureText(&e);
        } catch (...) {
            failure = failureText(nullptr);
        }
        if (!failure.isEmpty()) {
            RouteState state = page.state;
            state.error = QStringLiteral("the page of %1 failed: %2").arg(page.state.location(), failure);
            qCWarning(lcRouterView) << state.error;
            widget = buildErrorPage(state);
        }
        if (!widget) {
            qCWarning(lcRouterView) << "no page was built for" << page.state.location();
            widget = new QWidget;
        }
    }
    widget->setProperty(pageIdProperty, QVariant::fromValue<qulonglong>(page.id));
    slot.widget = widget;
}

QWidget* RouterView::buildErrorPage(const RouteState& state) const {
    if (router_ && router_->errorBuilder()) {
        try {
            if (QWidget* page = router_->errorBuilder()(state)) {
                return page;
            }
        } catch (const std::exception& e) {
            qCWarning(lcRouterView) << "the error page failed:" << e.what();
        } catch (...) {
            qCWarning(lcRouterView) << "the error page failed";
        }
    }
    return plainErrorPage(state);
}

void RouterView::dropSlot(Slot& slot) {
    QWidget* widget = slot.widget;
    if (!widget) {
        return;
    }
    widget->hide();
    if (auto* host = qobject_cast<QStackedWidget*>(widget->parentWidget()); host && host->indexOf(widget) >= 0) {
        host->removeWidget(widget);
    }
    // Later, not now: the page may be the one whose button started this navigation.
    widget->deleteLater();
}

}  // namespace calvora
