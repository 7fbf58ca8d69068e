#include "presentation/common/overlay/overlay_route.h"

#include "presentation/common/overlay/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

namespace calvora {

OverlayRoute::OverlayRoute(Options options, QWidget* content) : options_(std::move(options)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    if (content)
        setContent(content);
}

OverlayRoute::~OverlayRoute() {
    // A route destroyed while still active (its host went away) ends without a value, so
    // whoever awaits it is told.
    if (!ended_) {
        ended_ = true;
        if (navigator_)
            navigator_->routeEnded(this);
        emit finished();
    }
}

void OverlayRoute::setContent(QWidget* content) {
    if (content_ == content)
        return;
    if (content_) {
        content_->removeEventFilter(this);
        content_->deleteLater();
    }
    content_ = content;
    if (content_) {
        content_->setParent(this);
        content_->installEventFilter(this);
        content_->show();
    }
    relayout();
}

void OverlayRoute::attach(Navigator* navigator, QWidget* opener) {
    navigator_ = navigator;
    opener_ = opener;
    focusBefore_ = QApplication::focusWidget();
    setParent(navigator->host());
    setGeometry(navigator->host()->rect());
    show();
    raise();
    relayout();
    // Focus moves into the route: its first focusable child, else the route itself.
    QWidget* first = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            first = w;
            break;
        }
    }
    (first ? first : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
}

void OverlayRoute::close(std::any result) {
    end(std::optional<std::any>(std::move(result)));
}

void OverlayRoute::dismiss() {
    end(std::nullopt);
}

void OverlayRoute::end(std::optional<std::any> result) {
    if (ended_)
        return;
    ended_ = true;
    result_ = std::move(result);
    hide();
    if (navigator_)
        navigator_->routeEnded(this);
    if (focusBefore_ && focusBefore_->isVisible())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    emit finished();
    deleteLater();
}

bool OverlayRoute::handleBack() {
    if (options_.blocksBack || ended_)
        return false;
    dismiss();
    return true;
}

QRect OverlayRoute::contentGeometry(const QRect& area) const {
    if (!content_)
        return {};
    if (options_.fullPage)
        return area;
    const QRect available = area.marginsRemoved(defaultInsets());
    QSize size = content_->sizeHint().expandedTo(content_->minimumSize());
    size = size.boundedTo(content_->maximumSize());
    size.setWidth(std::min(size.width(), std::max(0, available.width())));
    if (content_->hasHeightForWidth())
        size.setHeight(std::max(size.height(), content_->heightForWidth(size.width())));
    size.setHeight(std::min(size.height(), std::max(0, available.height())));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

void OverlayRoute::relayout() {
    if (content_)
        content_->setGeometry(contentGeometry(rect()));
}

OverlayRoute* OverlayRoute::enclosing(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* route = qobject_cast<OverlayRoute*>(const_cast<QWidget*>(w)))
            return route;
    }
    return nullptr;
}

void OverlayRoute::paintEvent(QPaintEvent*) {
    if (options_.fullPage || !options_.barrierColor.isValid() || options_.barrierColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), options_.barrierColor);
}

void OverlayRoute::resizeEvent(QResizeEvent*) {
    relayout();
}

void OverlayRoute::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!content_ || options_.fullPage)
        return;
    if (content_->geometry().contains(event->position().toPoint()))
        return;
    if (options_.barrierDismissible)
        dismiss();
}

void OverlayRoute::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void OverlayRoute::wheelEvent(QWheelEvent* event) {
    event->accept();
}

void OverlayRoute::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A page that cannot go back lets the key through to the route around it.
        if (options_.fullPage && navigator_ && navigator_->isNested() && !navigator_->canPop()) {
            event->ignore();
            return;
        }
        handleBack();
        event->accept();
        return;
    }
    // Keys stay inside the route: the screen under it must not act on them.
    event->accept();
}

bool OverlayRoute::focusNextPrevChild(bool next) {
    // Tab cycles through the route's own focusable children only.
    QWidget* start = QApplication::focusWidget();
    if (!start || !isAncestorOf(start))
        start = this;
    QWidget* w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            break;
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

bool OverlayRoute::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

bool OverlayRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::eventFilter(watched, event);
}

}  // namespace calvora
