#include "presentation/common/controls/file_list_item.h"

#include "core/theme/radius_scale_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace calvora {

namespace {

QString fileTextAt(const Json& file, const char* key) {
    if (!file.is_object())
        return {};
    const auto it = file.find(key);
    if (it == file.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

}  // namespace

FileTypeLook fileIconAndColor(const QString& mimeType) {
    if (mimeType.startsWith(QLatin1String("image/")))
        return {AppIcon::image, QColor::fromRgba(0xFF00897B)};
    if (mimeType == QLatin1String("application/pdf"))
        return {AppIcon::pictureAsPdf, QColor::fromRgba(0xFFE53935)};
    if (mimeType.startsWith(QLatin1String("video/")))
        return {AppIcon::videocam, QColor::fromRgba(0xFFFB8C00)};
    for (const char* word : {"document", "word", "sheet", "excel"}) {
        if (mimeType.contains(QLatin1String(word)))
            return {AppIcon::description, QColor::fromRgba(0xFF1E88E5)};
    }
    return {AppIcon::insertDriveFile, QColor::fromRgba(0xFF757575)};
}

QString FileListItem::displayName(const Json& file) {
    for (const char* key : {"name", "original_name", "filename"}) {
        const QString value = fileTextAt(file, key);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("File");
}

FileListItem::FileListItem(const Json& file, std::function<void()> onTap, std::function<void()> onLongPress,
                           QWidget* parent)
    : ThemedWidget(parent),
      onTap_(std::move(onTap)),
      onLongPress_(std::move(onLongPress)),
      look_(fileIconAndColor(fileTextAt(file, "mime_type"))),
      longPress_(new QTimer(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    // The card, with a small gap below it.
    outer->setContentsMargins(0, 0, 0, 4);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    iconBox_ = new SurfaceFrame(this);
    iconBox_->setFixedSize(40, 40);
    auto* boxLayout = new QVBoxLayout(iconBox_);
    boxLayout->setContentsMargins(10, 10, 10, 10);
    icon_ = new IconView(look_.icon, 20, look_.color, iconBox_);
    boxLayout->addWidget(icon_);
    row->addWidget(iconBox_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setProperty("fullText", displayName(file));
    title_->setText(displayName(file));
    texts->addWidget(title_);
    subtitle_ = new QLabel(fileTextAt(file, "human_size"), this);
    subtitle_->setTextFormat(Qt::PlainText);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    open_ = new IconView(AppIcon::openInNew, 24, QColor(), this);
    row->addWidget(open_);
    outer->addLayout(row);

    longPress_->setSingleShot(true);
    longPress_->setInterval(kLongPressMs);
    connect(longPress_, &QTimer::timeout, this, [this] {
        longPressFired_ = true;
        if (onLongPress_)
            onLongPress_();
    });
}

void FileListItem::restyle(const AppThemeData& theme) {
    card_ = theme.card.shape;
    cardFill_ = theme.card.color;
    iconBox_->setFill(withOpacity(look_.color, 0.15));
    iconBox_->setRadius(BorderRadius::circular(scaledRadius(this, 8.0)));
    styleText(title_, theme, TextRole::bodyLarge, std::nullopt, FontWeight::w500);
    styleText(subtitle_, theme, TextRole::bodySmall, onSurfaceVariantOf(theme));
    open_->setColor(onSurfaceVariantOf(theme));
    update();
}

void FileListItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -4.5);
    const QPainterPath path = card_.radius.toPath(box);
    painter.fillPath(path, cardFill_);
    if (card_.side && card_.side->width > 0) {
        painter.setPen(QPen(card_.side->color, card_.side->width));
        painter.drawPath(path);
    }
}

void FileListItem::resizeEvent(QResizeEvent* event) {
    ThemedWidget::resizeEvent(event);
    // One line with an ellipsis.
    const QString full = title_->property("fullText").toString();
    const int room = std::max(0, width() - 16 - 40 - 16 - 16 - 24 - 16);
    title_->setText(title_->fontMetrics().elidedText(full, Qt::ElideRight, room));
}

void FileListItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    longPressFired_ = false;
    longPress_->start();
}

void FileListItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    longPress_->stop();
    if (!longPressFired_ && rect().contains(event->position().toPoint()) && onTap_)
        onTap_();
    longPressFired_ = false;
}

}  // namespace calvora
