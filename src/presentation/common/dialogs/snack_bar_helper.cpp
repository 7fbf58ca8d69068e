#include "presentation/common/dialogs/snack_bar_helper.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/status_colors.h"
#include "presentation/common/overlay/view_kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

#include <cmath>

namespace calvora {

namespace {

using namespace std::chrono_literals;

// The white spinner of the loading message.
class SnackSpinner : public QWidget {
public:
    explicit SnackSpinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(20, 20);
        auto* turn = new QVariantAnimation(this);
        turn->setStartValue(0.0);
        turn->setEndValue(360.0);
        turn->setDuration(1000);
        turn->setLoopCount(-1);
        connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            angle_ = v.toDouble();
            update();
        });
        turn->start();
    }

    void setColor(const QColor& color) {
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color_, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(1, 1, 18, 18), int((90 - angle_) * 16), -270 * 16);
    }

private:
    QColor color_;
    double angle_ = 0;
};

AppIcon snackIcon(SnackBarKind kind) {
    switch (kind) {
        case SnackBarKind::error:
            return AppIcon::errorOutline;
        case SnackBarKind::success:
            return AppIcon::checkCircleOutline;
        case SnackBarKind::warning:
            return AppIcon::warningAmber;
        default:
            return AppIcon::infoOutline;
    }
}

bool isColoured(SnackBarKind kind) {
    return kind == SnackBarKind::error || kind == SnackBarKind::success || kind == SnackBarKind::warning ||
           kind == SnackBarKind::info;
}

QString closeText(const QWidget* view) {
    return LocalizationScope::instance() ? AppLocalizations::of(view).close() : QStringLiteral("Close");
}

}  // namespace

std::chrono::milliseconds SnackBar::defaultDuration(SnackBarKind kind) {
    switch (kind) {
        case SnackBarKind::error:
            return 4s;
        case SnackBarKind::loading:
            return 30s;
        default:
            return 3s;
    }
}

QColor SnackBar::kindColor(SnackBarKind kind) {
    switch (kind) {
        case SnackBarKind::error:
            return StatusColors::failure();
        case SnackBarKind::success:
            return StatusColors::success();
        case SnackBarKind::warning:
            return StatusColors::warning();
        case SnackBarKind::info:
            return StatusColors::info();
        default:
            return {};
    }
}

SnackBar::SnackBar(SnackBarKind kind, const QString& text, SnackBarOptions options, QWidget* parent)
    : ThemedWidget(parent), kind_(kind), duration_(options.duration.value_or(defaultDuration(kind))) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(0);
    if (kind == SnackBarKind::loading) {
        spinner_ = new SnackSpinner(this);
        row->addWidget(spinner_);
        row->addSpacing(12);
    } else if (isColoured(kind)) {
        icon_ = new IconView(snackIcon(kind), 20, QColor(), this);
        row->addWidget(icon_);
        row->addSpacing(12);
    }
    label_ = new QLabel(text, this);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setMinimumHeight(36);
    row->addWidget(label_, 1);

    const bool mayCarryAction =
        kind == SnackBarKind::error || kind == SnackBarKind::success || kind == SnackBarKind::plain;
    if (options.action && mayCarryAction) {
        onAction_ = options.action->onPressed;
        actionButton_ = new QPushButton(options.action->label, this);
        connect(actionButton_, &QPushButton::clicked, this, [this] {
            if (onAction_)
                onAction_();
            emit dismissRequested();
        });
        row->addSpacing(8);
        row->addWidget(actionButton_);
    }
    if (kind != SnackBarKind::loading) {
        closeButton_ = makeIconButton(AppIcon::close, QColor(), 20, closeText(parent), this);
        connect(closeButton_, &QToolButton::clicked, this, &SnackBar::dismissRequested);
        row->addSpacing(4);
        row->addWidget(closeButton_);
    }
    restyle(*themeOf(parent));
}

void SnackBar::restyle(const AppThemeData& theme) {
    const SnackBarStyle& style = theme.snackBar;
    const bool coloured = isColoured(kind_);
    background_ = coloured ? kindColor(kind_) : style.background;
    border_ = style.shape.side ? style.shape.side->color : QColor();
    radius_ = style.shape.radius.topLeft.x;
    // White on the coloured kinds; the theme's message colours otherwise (the theme's
    // message surface is light in the light theme, where white would not read).
    const QColor ink = coloured ? StatusColors::onStatus() : style.contentTextColor;
    const QColor closeInk = coloured ? StatusColors::onStatus() : style.closeIconColor;
    styleText(label_, theme, TextRole::bodyMedium, ink);
    if (icon_)
        icon_->setColor(ink);
    if (spinner_)
        static_cast<SnackSpinner*>(spinner_)->setColor(ink);
    if (actionButton_) {
        styleButton(actionButton_, theme, ButtonKind::text);
        const QColor actionInk = coloured ? StatusColors::onStatus() : style.actionTextColor;
        actionButton_->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; font-weight: 600; }").arg(styleSheetColor(actionInk)));
    }
    if (closeButton_)
        styleIconButton(closeButton_, AppIcon::close, closeInk, 20);
    update();
}

QString SnackBar::text() const {
    return label_->text();
}

QMargins SnackBar::outerMargins() const {
    if (isColoured(kind_))
        return {16, 0, 16, 88};
    // The widget kit's own margins of a floating message.
    return {15, 5, 15, 10};
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = scaledRadius(this, radius_);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(border_.isValid() && border_.alpha() > 0 ? QPen(border_, 1) : QPen(Qt::NoPen));
    painter.setBrush(background_);
    painter.drawRoundedRect(body, r, r);
}

void SnackBar::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->globalPosition().toPoint();
    dragDx_ = 0;
    event->accept();
}

void SnackBar::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_)
        return;
    const int dx = event->globalPosition().toPoint().x() - pressAt_->x();
    move(pos().x() + dx - dragDx_, pos().y());
    dragDx_ = dx;
}

void SnackBar::mouseReleaseEvent(QMouseEvent*) {
    if (!pressAt_)
        return;
    pressAt_.reset();
    // A sideways swipe of a quarter of the width dismisses; less snaps back.
    if (std::abs(dragDx_) >= width() / 4) {
        emit dismissRequested();
    } else {
        move(pos().x() - dragDx_, pos().y());
    }
    dragDx_ = 0;
}

SnackBarHost::SnackBarHost(QWidget* area) : QObject(area), area_(area) {
    setObjectName(QStringLiteral("calvora_snack_bar_host"));
    area_->installEventFilter(this);
}

SnackBarHost* SnackBarHost::install(QWidget* area) {
    if (!area)
        return nullptr;
    if (auto* existing = area->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new SnackBarHost(area);
}

SnackBarHost* SnackBarHost::of(const QWidget* context) {
    if (!context)
        return nullptr;
    int guard = 0;
    for (const QWidget* w = context; w && guard < 1000; w = logicalParent(w), ++guard) {
        if (auto* host = w->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return install(const_cast<QWidget*>(context)->window());
}

void SnackBarHost::show(SnackBar* bar) {
    if (!bar)
        return;
    hideCurrent();
    current_ = bar;
    bar->setParent(area_);
    connect(bar, &SnackBar::dismissRequested, this, [this, bar] {
        if (current_ == bar)
            hideCurrent();
    });
    place();
    bar->show();
    bar->raise();
    if (auto* navigator = area_->findChild<Navigator*>(QString(), Qt::FindDirectChildrenOnly))
        navigator->raiseRoutes();
    if (bar->expires()) {
        QPointer<SnackBarHost> self(this);
        QPointer<SnackBar> shown(bar);
        TimerSource& timers = timers_ ? *timers_ : TimerSource::system();
        timer_ = timers.start(bar->duration(), [self, shown] {
            if (self && shown && self->current_ == shown)
                self->hideCurrent();
        });
    }
    emit currentChanged(bar);
}

void SnackBarHost::hideCurrent() {
    timer_.cancel();
    if (!current_)
        return;
    SnackBar* bar = current_;
    current_ = nullptr;
    bar->hide();
    bar->deleteLater();
    emit currentChanged(nullptr);
}

void SnackBarHost::place() {
    if (!current_)
        return;
    const QMargins m = current_->outerMargins();
    const int width = std::max(0, area_->width() - m.left() - m.right());
    const int height = current_->hasHeightForWidth() ? current_->heightForWidth(width) : current_->sizeHint().height();
    const int h = std::max(height, current_->sizeHint().height());
    current_->setGeometry(m.left(), area_->height() - m.bottom() - h, width, h);
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void SnackBarHelper::present(QWidget* context, SnackBarKind kind, const QString& message, SnackBarOptions options) {
    if (!context)
        return;
    SnackBarHost* host = SnackBarHost::of(context);
    if (!host)
        return;
    // The host hides the current bar first, so the new one takes its place at once.
    host->show(new SnackBar(kind, message, std::move(options), host->area()));
}

void SnackBarHelper::showError(QWidget* context, const QString& message, SnackBarOptions options) {
    present(context, SnackBarKind::error, message, std::move(options));
}

void SnackBarHelper::showSuccess(QWidget* context, const QString& message, SnackBarOptions options) {
    present(context, SnackBarKind::success, message, std::move(options));
}

void SnackBarHelper::showWarning(QWidget* context, const QString& message,
                                 std::optional<std::chrono::milliseconds> duration) {
    present(context, SnackBarKind::warning, message, {.action = std::nullopt, .duration = duration});
}

void SnackBarHelper::showInfo(QWidget* context, const QString& message,
                              std::optional<std::chrono::milliseconds> duration) {
    present(context, SnackBarKind::info, message, {.action = std::nullopt, .duration = duration});
}

void SnackBarHelper::show(QWidget* context, const QString& message, SnackBarOptions options) {
    present(context, SnackBarKind::plain, message, std::move(options));
}

void SnackBarHelper::showLoading(QWidget* context, const QString& message) {
    present(context, SnackBarKind::loading, message, {});
}

void SnackBarHelper::showApiError(QWidget* context, const std::exception_ptr& error) {
    if (!context)
        return;
    QString text = QStringLiteral("An error occurred");
    if (LocalizationScope::instance())
        text = apiErrorUserMessage(error, AppLocalizations::of(context), permissionLabelsFor(context));
    showError(context, text, {.action = std::nullopt, .duration = kFailureDuration});
}

void SnackBarHelper::showApiError(QWidget* context, const std::exception& error) {
    if (!context)
        return;
    QString text = QStringLiteral("An error occurred");
    if (LocalizationScope::instance())
        text = apiErrorUserMessage(error, AppLocalizations::of(context), permissionLabelsFor(context));
    showError(context, text, {.action = std::nullopt, .duration = kFailureDuration});
}

void SnackBarHelper::showDataFailure(QWidget* context, const std::exception_ptr& error, const QString& fallback) {
    if (error) {
        showApiError(context, error);
        return;
    }
    showError(context, fallback, {.action = std::nullopt, .duration = kFailureDuration});
}

void SnackBarHelper::showActionFailure(QWidget* context, const std::exception_ptr& error, const QString& fallback) {
    showDataFailure(context, error, fallback);
}

void SnackBarHelper::showAutoSaved(QWidget* context) {
    if (!context)
        return;
    const QString text = LocalizationScope::instance() ? AppLocalizations::of(context).savedSuccessfully()
                                                       : QStringLiteral("Saved successfully");
    showSuccess(context, text, {.action = std::nullopt, .duration = 2s});
}

}  // namespace calvora
