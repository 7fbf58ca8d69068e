#include "presentation/common/dialogs/qr_code_dialog.h"

#include "core/async/detach.h"
#include "core/theme/radius_scale_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/dialogs/clipboard_helper.h"
#include "presentation/common/dialogs/dialog_actions.h"
#include "presentation/common/overlay/route_awaiter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <qrencode.h>

#include <memory>

namespace calvora {

namespace {

QRecLevel qrLevelOf(QrErrorCorrection level) {
    switch (level) {
        case QrErrorCorrection::low:
            return QR_ECLEVEL_L;
        case QrErrorCorrection::medium:
            return QR_ECLEVEL_M;
        case QrErrorCorrection::quartile:
            return QR_ECLEVEL_Q;
        case QrErrorCorrection::high:
            break;
    }
    return QR_ECLEVEL_H;
}

}  // namespace

QrCodeMatrix encodeQrCode(const QString& data, QrErrorCorrection level) {
    const QByteArray bytes = data.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          qrLevelOf(level)),
        &QRcode_free);
    QrCodeMatrix matrix;
    if (!code)
        return matrix;
    matrix.size = code->width;
    matrix.modules.resize(code->width * code->width);
    for (int i = 0; i < code->width * code->width; ++i)
        matrix.modules[i] = (code->data[i] & 1) != 0;
    return matrix;
}

QImage renderQrCode(const QrCodeMatrix& matrix, int pixels, int quietModules) {
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (matrix.isEmpty())
        return image;
    QPainter painter(&image);
    const double module = double(pixels) / (matrix.size + 2 * quietModules);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int y = 0; y < matrix.size; ++y) {
        for (int x = 0; x < matrix.size; ++x) {
            if (!matrix.dark(x, y))
                continue;
            const double left = (x + quietModules) * module;
            const double top = (y + quietModules) * module;
            painter.drawRect(
                QRectF(left, top, module, module)
                    .toAlignedRect()
                    .intersected(QRect(int(left), int(top), int(std::ceil(module)) + 1, int(std::ceil(module)) + 1)));
        }
    }
    return image;
}

QrCodeView::QrCodeView(const QString& text, int size, QrErrorCorrection level, QWidget* parent)
    : QWidget(parent), matrix_(encodeQrCode(text, level)), size_(size) {
    setFixedSize(size, size);
}

QSize QrCodeView::sizeHint() const {
    return {size_, size_};
}

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    QImage image = renderQrCode(matrix_, int(std::lround(size_ * ratio)));
    image.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), image);
}

QrCodeDialog::QrCodeDialog(QrCodeDialogOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    setAttribute(Qt::WA_NoSystemBackground);
    QString shareText = QStringLiteral("Share");
    QString closeText = QStringLiteral("Close");
    if (LocalizationScope::instance()) {
        const AppLocalizations l10n = AppLocalizations::of(this);
        shareText = l10n.share();
        closeText = l10n.close();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    title_ = new QLabel(options_.title, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    titleRow->addWidget(title_, 1);
    closeIcon_ = makeIconButton(AppIcon::close, QColor(), 24, closeText, this);
    connect(closeIcon_, &QToolButton::clicked, this, [this] {
        if (OverlayRoute* route = OverlayRoute::enclosing(this))
            route->close();
    });
    titleRow->addWidget(closeIcon_);
    column->addLayout(titleRow);

    column->addSpacing(8);
    subtitle_ = new QLabel(options_.subtitle, this);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    column->addWidget(subtitle_);

    column->addSpacing(24);
    codeBox_ = new SurfaceFrame(this);
    codeBox_->setPadding(QMargins(16, 16, 16, 16));
    auto* boxLayout = new QVBoxLayout(codeBox_);
    code_ = new QrCodeView(options_.data, kCodeSize, QrErrorCorrection::high, codeBox_);
    boxLayout->addWidget(code_);
    column->addWidget(codeBox_, 0, Qt::AlignHCenter);

    column->addSpacing(24);
    auto* actions = new DialogActions(
        {DialogAction{.label = shareText, .onPressed = [this] { share(); }, .icon = AppIcon::share, .isPrimary = false},
         DialogAction{.label = closeText,
                      .onPressed =
                          [this] {
                              if (OverlayRoute* route = OverlayRoute::enclosing(this))
                                  route->close();
                          },
                      .isPrimary = true}},
        QMargins(0, 0, 0, 0), this);
    share_ = actions->buttons().value(0);
    close_ = actions->buttons().value(1);
    column->addWidget(actions);
}

QString QrCodeDialog::shareText() const {
    return options_.title + QStringLiteral("\n\n") + options_.data;
}

void QrCodeDialog::share() {
    detach(ClipboardHelper::copy(this, shareText()), "QR code share");
}

void QrCodeDialog::restyle(const AppThemeData& theme) {
    fill_ = solidGlass(theme, theme.dialog.background);
    border_ = theme.dialog.shape.side;
    radius_ = theme.dialog.shape.radius;
    styleText(title_, theme, TextRole::titleLarge, std::nullopt, FontWeight::w600);
    styleText(subtitle_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    styleIconButton(closeIcon_, AppIcon::close, theme.colorScheme.onSurface, 24);
    // The code's box is white in every theme, so the code reads the same.
    codeBox_->setFill(QColor::fromRgba(0xFFFFFFFF));
    codeBox_->setRadius(BorderRadius::circular(scaledRadius(this, 16.0)));
    codeBox_->setShadow(SurfaceShadow{withOpacity(theme.colorScheme.shadow, 0.1), 10, 4});
    update();
}

void QrCodeDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect());
    if (border_ && border_->width > 0)
        box.adjust(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = radius_.toPath(box);
    painter.fillPath(path, fill_);
    if (border_ && border_->width > 0 && border_->color.alpha() > 0) {
        painter.setPen(QPen(border_->color, border_->width));
        painter.drawPath(path);
    }
}

DialogRoute* QrCodeDialog::open(QWidget* context, QrCodeDialogOptions options) {
    if (!context)
        return nullptr;
    return DialogRoute::open(context, new QrCodeDialog(std::move(options)));
}

QCoro::Task<> QrCodeDialog::show(QWidget* context, QrCodeDialogOptions options) {
    DialogRoute* route = open(context, std::move(options));
    RouteFinished finished(route);
    co_await finished;
}

}  // namespace calvora
