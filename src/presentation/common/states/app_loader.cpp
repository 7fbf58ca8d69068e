#include "presentation/common/states/app_loader.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace calvora {

namespace {
constexpr int kLoaderTurnMs = 1200;
}

LottieLoader::LottieLoader(double size, QWidget* parent)
    : ThemedWidget(parent), size_(size > 0 ? size : 40), animation_(new QVariantAnimation(this)) {
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kLoaderTurnMs);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        phase_ = value.toDouble();
        update();
    });
}

bool LottieLoader::isAnimating() const {
    return animation_->state() == QAbstractAnimation::Running;
}

QSize LottieLoader::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void LottieLoader::restyle(const AppThemeData& theme) {
    arc_ = theme.colorScheme.primary;
    track_ = withOpacity(theme.colorScheme.primary, 0.15);
    update();
}

void LottieLoader::showEvent(QShowEvent*) {
    animation_->start();
}

void LottieLoader::hideEvent(QHideEvent*) {
    animation_->stop();
}

void LottieLoader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = std::max(2.0, size_ / 10.0);
    const QRectF box = QRectF(0, 0, size_, size_).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(track_, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(box);
    // The arc turns once per cycle and breathes between a quarter and three quarters of
    // the circle.
    const double sweep = 90 + 180 * (0.5 - 0.5 * std::cos(phase_ * 2 * std::numbers::pi));
    const double start = 90 - phase_ * 360;
    painter.setPen(QPen(arc_, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(box, int(start * 16), int(-sweep * 16));
}

AppLoader::AppLoader(double size, std::optional<QString> message, QWidget* parent)
    : ThemedWidget(parent), loader_(new LottieLoader(size, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(loader_, 0, Qt::AlignHCenter);
    if (message) {
        column->addSpacing(16);
        message_ = new QLabel(*message, this);
        message_->setAlignment(Qt::AlignHCenter);
        message_->setWordWrap(true);
        column->addWidget(message_, 0, Qt::AlignHCenter);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppLoader::restyle(const AppThemeData& theme) {
    if (message_)
        styleText(message_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
}

FullScreenLoader::FullScreenLoader(QWidget* parent)
    : ThemedWidget(parent), loader_(new AppLoader(60, std::nullopt, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(loader_, 0, Qt::AlignCenter);
}

QColor FullScreenLoader::pageColor(bool dark) {
    return QColor::fromRgba(dark ? 0xFF14191C : 0xFFFAFAFA);
}

void FullScreenLoader::restyle(const AppThemeData& theme) {
    fill_ = pageColor(theme.isDark());
    update();
}

void FullScreenLoader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
}

}  // namespace calvora
