#include "core/router/router_view.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QVBoxLayout>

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

void RouterView::sync() {
    // A page built here may navigate at once; its navigation is followed after this pass.
    if (syncing_) {
        resyncWanted_ = true;
        return;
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
        topId_ = 0;
        for (const RoutePage* page = pages.empty() ? nullptr : &pages.back(); page;
             page = page->isShell() && !page->children.empty() ? &page->children.back() : nullptr) {
            topId_ = page->id;
        }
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
