#include "presentation/common/views/layout_views.h"

#include "core/constants/app_breakpoints.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/view_kit.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace calvora {

// --- WideContentCap -----------------------------------------------------------------------

WideContentCap::WideContentCap(QWidget* child, QWidget* parent, double maxWidth)
    : QWidget(parent), child_(child), maxWidth_(maxWidth) {
    if (child_)
        child_->setParent(this);
}

QRect WideContentCap::childRect(const QSize& size, double maxWidth) {
    const int width = std::min(size.width(), int(maxWidth));
    const int left = (size.width() - width) / 2;
    return QRect(left, 0, width, size.height());
}

QSize WideContentCap::sizeHint() const {
    if (!child_)
        return {0, 0};
    QSize hint = child_->sizeHint();
    hint.setWidth(std::min(hint.width(), int(maxWidth_)));
    return hint;
}

QSize WideContentCap::minimumSizeHint() const {
    return child_ ? child_->minimumSizeHint() : QSize(0, 0);
}

void WideContentCap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (child_)
        child_->setGeometry(childRect(size(), maxWidth_));
}

// --- ScrollAwayHeader ---------------------------------------------------------------------

ScrollAwayHeader::ScrollAwayHeader(const std::vector<QWidget*>& headers, QWidget* body, QWidget* parent,
                                   double breakpoint)
    : QWidget(parent), body_(body), breakpoint_(breakpoint) {
    headerBlock_ = new QWidget(this);
    headerLayout_ = new QVBoxLayout(headerBlock_);
    headerLayout_->setContentsMargins(0, 0, 0, 0);
    headerLayout_->setSpacing(0);
    for (QWidget* header : headers) {
        if (!header)
            continue;
        headers_.emplace_back(header);
        headerLayout_->addWidget(header);
    }
    headerBlock_->setVisible(!headers_.empty());
    if (body_) {
        body_->setParent(this);
        if (QAbstractScrollArea* scroller = bodyScroller())
            scroller->viewport()->installEventFilter(this);
        else
            body_->installEventFilter(this);
    }
    headerBlock_->installEventFilter(this);
}

bool ScrollAwayHeader::headersScrollAway() const {
    return !headers_.empty() && AppBreakpoints::windowWidth(this) < breakpoint_;
}

int ScrollAwayHeader::headersHeight() const {
    if (headers_.empty())
        return 0;
    const int w = width();
    return headerLayout_->hasHeightForWidth() ? headerLayout_->heightForWidth(w) : headerBlock_->sizeHint().height();
}

QAbstractScrollArea* ScrollAwayHeader::bodyScroller() const {
    if (!body_)
        return nullptr;
    if (auto* own = qobject_cast<QAbstractScrollArea*>(body_.data()))
        return own;
    return body_->findChild<QAbstractScrollArea*>();
}

int ScrollAwayHeader::scrollBy(int dy) {
    if (!headersScrollAway()) {
        if (QAbstractScrollArea* scroller = bodyScroller())
            scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->value() + dy);
        return 0;
    }
    const int hh = headersHeight();
    QScrollBar* bar = bodyScroller() ? bodyScroller()->verticalScrollBar() : nullptr;
    int headerPart = 0;
    if (dy > 0) {
        headerPart = std::min(dy, hh - offset_);
        offset_ += headerPart;
        if (bar && dy > headerPart)
            bar->setValue(bar->value() + (dy - headerPart));
    } else if (dy < 0) {
        int up = -dy;
        if (bar) {
            const int bodyPart = std::min(up, bar->value() - bar->minimum());
            bar->setValue(bar->value() - bodyPart);
            up -= bodyPart;
        }
        const int back = std::min(up, offset_);
        offset_ -= back;
        headerPart = -back;
    }
    if (headerPart != 0)
        relayout();
    return headerPart;
}

void ScrollAwayHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool ScrollAwayHeader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && headersScrollAway()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        int dy = 0;
        if (!wheel->pixelDelta().isNull())
            dy = -wheel->pixelDelta().y();
        else
            dy = -wheel->angleDelta().y() * 60 / 120;
        if (dy != 0) {
            scrollBy(dy);
            return true;
        }
    }
    if ((event->type() == QEvent::LayoutRequest && watched == headerBlock_))
        relayout();
    return QWidget::eventFilter(watched, event);
}

void ScrollAwayHeader::relayout() {
    if (!body_)
        return;
    const int w = width();
    const int h = height();
    if (headers_.empty()) {
        body_->setGeometry(0, 0, w, h);
        return;
    }
    const int hh = headersHeight();
    if (!headersScrollAway())
        offset_ = 0;
    offset_ = std::clamp(offset_, 0, hh);
    headerBlock_->setGeometry(0, -offset_, w, hh);
    const int top = hh - offset_;
    body_->setGeometry(0, top, w, std::max(0, h - top));
}

// --- LazySection --------------------------------------------------------------------------

LazySection::LazySection(const QString& key, std::function<QWidget*()> factory, QWidget* parent)
    : QWidget(parent), factory_(std::move(factory)) {
    probeKey_ = QStringLiteral("lazy_") + (key.isEmpty() ? QString::number(reinterpret_cast<quintptr>(this), 16) : key);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    placeholder_ = new QWidget(this);
    placeholder_->setObjectName(probeKey_);
    placeholder_->setFixedHeight(4);
    layout_->addWidget(placeholder_);
}

void LazySection::checkVisibility() {
    if (shown_ || !placeholder_ || !isVisible())
        return;
    if (!placeholder_->visibleRegion().isEmpty())
        QTimer::singleShot(0, this, &LazySection::reveal);
}

void LazySection::reveal() {
    if (shown_)
        return;
    shown_ = true;
    layout_->removeWidget(placeholder_);
    placeholder_->deleteLater();
    placeholder_ = nullptr;
    if (factory_) {
        content_ = factory_();
        factory_ = nullptr;
        if (content_)
            layout_->addWidget(content_);
    }
    emit revealed();
}

void LazySection::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    checkVisibility();
}

void LazySection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    checkVisibility();
}

void LazySection::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    checkVisibility();
}

// --- ResizeGrip ---------------------------------------------------------------------------

ResizeGrip::ResizeGrip(Qt::CursorShape cursor, QWidget* parent) : QWidget(parent) {
    setCursor(cursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ResizeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        last_ = event->globalPosition();
    event->accept();
}

void ResizeGrip::mouseMoveEvent(QMouseEvent* event) {
    if (last_) {
        const QPointF now = event->globalPosition();
        const QPointF delta = now - *last_;
        last_ = now;
        if (!delta.isNull())
            emit dragged(delta);
    }
    event->accept();
}

void ResizeGrip::mouseReleaseEvent(QMouseEvent* event) {
    last_.reset();
    event->accept();
}

// --- SafeSetState -------------------------------------------------------------------------

SafeSetState::SafeSetState(QWidget* view, std::function<void()> rebuild) : view_(view), rebuild_(std::move(rebuild)) {
}

bool SafeSetState::operator()(const std::function<void()>& update) const {
    if (view_.isNull())
        return false;
    if (update)
        update();
    if (rebuild_ && !view_.isNull())
        rebuild_();
    return true;
}

}  // namespace calvora
