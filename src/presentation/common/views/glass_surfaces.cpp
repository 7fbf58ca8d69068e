#include "presentation/common/views/glass_surfaces.h"

#include "core/theme/app_glass.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/view_kit.h"

#include <QAbstractAnimation>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

void fillWithContent(QWidget* host, QPointer<QWidget>& slot, QWidget* content) {
    auto* layout = static_cast<QVBoxLayout*>(host->layout());
    if (slot) {
        layout->removeWidget(slot);
        slot->deleteLater();
    }
    slot = content;
    if (content) {
        layout->addWidget(content);
        content->show();
    }
}

QVBoxLayout* bareLayout(QWidget* host) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

// --- AppGlassBackground ------------------------------------------------------------------

AppGlassBackground::AppGlassBackground(QWidget* content, QWidget* parent) : QWidget(parent) {
    bareLayout(this);
    setContent(content);
}

void AppGlassBackground::setContent(QWidget* content) {
    fillWithContent(this, content_, content);
}

const AuroraPalette& AppGlassBackground::palette() const {
    return AuroraPalette::forBrightness(themeOf(this)->brightness);
}

void AppGlassBackground::paintEvent(QPaintEvent*) {
    const AuroraPalette& wanted = palette();
    const qreal dpr = devicePixelRatioF();
    const QSize deviceSize = size() * dpr;
    if (cache_.isNull() || cache_.size() != deviceSize || cachedPalette_ != &wanted) {
        cache_ = QPixmap(deviceSize);
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(Qt::transparent);
        QPainter backdrop(&cache_);
        paintAurora(backdrop, QRectF(QPointF(0, 0), QSizeF(size())), wanted);
        cachedPalette_ = &wanted;
        ++paintCount_;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}

void AppGlassBackground::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event))
        update();
}

// --- RouteGlassBackdrop -------------------------------------------------------------------

RouteGlassBackdrop::RouteGlassBackdrop(QWidget* page, QWidget* parent) : QWidget(parent) {
    bareLayout(this);
    setContent(page);
}

void RouteGlassBackdrop::setContent(QWidget* page) {
    fillWithContent(this, content_, page);
}

void RouteGlassBackdrop::followTransition(QAbstractAnimation* animation) {
    if (!animation) {
        setTransitionCompleted(true);
        return;
    }
    setTransitionCompleted(false);
    connect(animation, &QAbstractAnimation::finished, this, [this] { setTransitionCompleted(true); });
    connect(animation, &QObject::destroyed, this, [this] { setTransitionCompleted(true); });
}

void RouteGlassBackdrop::setTransitionCompleted(bool completed) {
    if (completed_ == completed)
        return;
    completed_ = completed;
    update();
}

void RouteGlassBackdrop::paintEvent(QPaintEvent*) {
    if (completed_)
        return;
    QPainter painter(this);
    paintAurora(painter, rect(), AuroraPalette::forBrightness(themeOf(this)->brightness));
}

// --- GlassAlert ---------------------------------------------------------------------------

GlassAlert::GlassAlert(const QColor& tint, QWidget* content, QWidget* parent) : DecoratedBox(parent), tint_(tint) {
    setContent(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void GlassAlert::setTint(const QColor& tint) {
    tint_ = tint;
    update();
}

void GlassAlert::setCornerRadius(double radius) {
    radius_ = radius;
    update();
}

void GlassAlert::setBoxWidth(std::optional<double> width) {
    width_ = width;
    if (width && std::isfinite(*width)) {
        setFixedWidth(qRound(*width + margin().left + margin().right));
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

DecoratedBox::Decoration GlassAlert::decoration(const AppThemeData& theme) const {
    Decoration look;
    look.fill = AppGlass::tintFill(tint_, theme.brightness);
    look.border = AppGlass::tintBorder(tint_);
    look.borderWidth = 1;
    look.radius = radius_;
    return look;
}

// --- GlassBar -----------------------------------------------------------------------------

GlassBar::GlassBar(QWidget* content, QWidget* parent) : DecoratedBox(parent) {
    setContent(content);
}

void GlassBar::setTopBorder(bool on) {
    top_ = on;
    update();
}

void GlassBar::setBottomBorder(bool on) {
    bottom_ = on;
    update();
}

DecoratedBox::Decoration GlassBar::decoration(const AppThemeData& theme) const {
    Decoration look;
    look.fill = AppGlass::overlayFill(theme.colorScheme);
    look.border = AppGlass::border(theme.brightness);
    look.borderWidth = (top_ || bottom_) ? 1 : 0;
    look.borderAround = false;
    look.borderTop = top_;
    look.borderBottom = bottom_;
    return look;
}

// --- GlassPanel ---------------------------------------------------------------------------

GlassPanel::GlassPanel(QWidget* content, QWidget* parent) : DecoratedBox(parent) {
    setContent(content);
}

void GlassPanel::setCornerRadius(double radius) {
    radius_ = radius;
    update();
}

void GlassPanel::setOverlay(bool overlay) {
    overlay_ = overlay;
    update();
}

void GlassPanel::setClipContent(bool clip) {
    clip_ = clip;
    updateClip();
}

DecoratedBox::Decoration GlassPanel::decoration(const AppThemeData& theme) const {
    Decoration look;
    look.fill = overlay_ ? AppGlass::overlayFill(theme.colorScheme) : AppGlass::surfaceFill(theme.colorScheme);
    look.border = AppGlass::border(theme.brightness);
    look.borderWidth = 1;
    look.radius = radius_;
    look.clipContent = clip_;
    return look;
}

// --- MasterDetailResizeHandle ------------------------------------------------------------

MasterDetailResizeHandle::MasterDetailResizeHandle(QWidget* parent) : QWidget(parent) {
    setFixedWidth(16);
    setCursor(Qt::SizeHorCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(120);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        barOpacity_ = value.toDouble();
        update();
    });
}

void MasterDetailResizeHandle::setHovered(bool hovered) {
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    fade_->stop();
    fade_->setStartValue(barOpacity_);
    fade_->setEndValue(hovered ? 1.0 : 0.0);
    fade_->start();
}

void MasterDetailResizeHandle::paintEvent(QPaintEvent*) {
    if (barOpacity_ <= 0)
        return;
    const auto theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(barOpacity_);
    const QRectF bar(width() / 2.0 - 1.5, height() / 2.0 - 22, 3, 44);
    const double radius = scaledRadius(this, 2.0);
    QPainterPath path;
    path.addRoundedRect(bar, radius, radius);
    painter.fillPath(path, withOpacity(theme->colorScheme.onSurface, 0.35));
}

void MasterDetailResizeHandle::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovered(true);
}

void MasterDetailResizeHandle::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!lastX_)
        setHovered(false);
}

void MasterDetailResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        lastX_ = event->globalPosition().x();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MasterDetailResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    if (lastX_) {
        const double x = event->globalPosition().x();
        const double dx = x - *lastX_;
        lastX_ = x;
        if (dx != 0)
            emit dragged(dx);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void MasterDetailResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (lastX_ && event->button() == Qt::LeftButton) {
        lastX_.reset();
        if (!rect().contains(event->position().toPoint()))
            setHovered(false);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// --- GlassMasterDetail --------------------------------------------------------------------

GlassMasterDetail::GlassMasterDetail(QWidget* master, QWidget* detail, QWidget* parent) : QWidget(parent) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    masterPanel_ = new GlassPanel(master, this);
    detailPanel_ = new GlassPanel(detail, this);
    for (GlassPanel* pane : {masterPanel_, detailPanel_}) {
        pane->setCornerRadius(16);
        pane->setClipContent(true);
    }
    row_->addWidget(masterPanel_);
    gap_ = new QWidget(this);
    gap_->setFixedWidth(16);
    row_->addWidget(gap_);
    row_->addWidget(detailPanel_, 1);
    setMasterWidth(masterWidth_);
}

void GlassMasterDetail::setMasterWidth(double width) {
    masterWidth_ = width;
    masterPanel_->setFixedWidth(std::max(0, qRound(width)));
}

void GlassMasterDetail::setPadding(const EdgeInsets& padding) {
    row_->setContentsMargins(qRound(padding.left), qRound(padding.top), qRound(padding.right), qRound(padding.bottom));
}

void GlassMasterDetail::setCornerRadius(double radius) {
    masterPanel_->setCornerRadius(radius);
    detailPanel_->setCornerRadius(radius);
    masterPanel_->setClipContent(true);
    detailPanel_->setClipContent(true);
}

void GlassMasterDetail::setWidthLimits(double minimum, double maximum) {
    minWidth_ = minimum;
    maxWidth_ = std::max(minimum, maximum);
}

void GlassMasterDetail::setWidthChangeHandler(std::function<void(double)> handler) {
    onWidthChange_ = std::move(handler);
    rebuildSeparator();
}

double GlassMasterDetail::proposedMasterWidth(double current, double dx, double minimum, double maximum) {
    return std::clamp(current + dx, minimum, std::max(minimum, maximum));
}

void GlassMasterDetail::rebuildSeparator() {
    const bool resizable = static_cast<bool>(onWidthChange_);
    if (resizable && !handle_) {
        handle_ = new MasterDetailResizeHandle(this);
        connect(handle_, &MasterDetailResizeHandle::dragged, this, [this](double dx) {
            if (onWidthChange_)
                onWidthChange_(proposedMasterWidth(masterWidth_, dx, minWidth_, maxWidth_));
        });
        // The layout hands back the item that held the old widget; it is ours to delete.
        delete row_->replaceWidget(gap_, handle_);
        gap_->hide();
    } else if (!resizable && handle_) {
        delete row_->replaceWidget(handle_, gap_);
        gap_->show();
        handle_->deleteLater();
        handle_ = nullptr;
    }
}

}  // namespace calvora
