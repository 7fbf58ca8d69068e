#include "presentation/common/controls/file_drop_zone.h"

#include "core/theme/radius_scale_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace calvora {

namespace {

// The cover over a zone while files are dragged over it; lets every pointer event through.
class DragOverlay : public ThemedWidget {
public:
    DragOverlay(const QString& label, QWidget* parent) : ThemedWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        auto* column = new QVBoxLayout(this);
        column->setAlignment(Qt::AlignCenter);
        column->setSpacing(0);
        circle_ = new SurfaceFrame(this);
        circle_->setFixedSize(72, 72);
        auto* circleLayout = new QVBoxLayout(circle_);
        circleLayout->setContentsMargins(16, 16, 16, 16);
        icon_ = new IconView(AppIcon::download, 40, QColor(), circle_);
        circleLayout->addWidget(icon_, 0, Qt::AlignCenter);
        column->addWidget(circle_, 0, Qt::AlignHCenter);
        column->addSpacing(12);
        card_ = new SurfaceFrame(this);
        card_->setPadding(QMargins(16, 8, 16, 8));
        auto* cardLayout = new QVBoxLayout(card_);
        cardLayout->setContentsMargins(0, 0, 0, 0);
        label_ = new QLabel(label, card_);
        cardLayout->addWidget(label_);
        column->addWidget(card_, 0, Qt::AlignHCenter);
    }

    QLabel* label() const { return label_; }

protected:
    void restyle(const AppThemeData& theme) override {
        primary_ = theme.colorScheme.primary;
        radius_ = scaledRadius(this, 12.0);
        circle_->setFill(withOpacity(primary_, 0.12));
        circle_->setRadius(BorderRadius::circular(36));
        icon_->setColor(primary_);
        card_->setFill(withOpacity(theme.colorScheme.surface, 0.95));
        card_->setRadius(BorderRadius::circular(scaledRadius(this, 8.0)));
        card_->setShadow(SurfaceShadow{withOpacity(theme.colorScheme.shadow, 0.15), 4, 1});
        styleText(label_, theme, TextRole::bodyMedium, primary_, FontWeight::w600);
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(primary_, 2));
        painter.setBrush(withOpacity(primary_, 0.08));
        painter.drawRoundedRect(box, radius_, radius_);
    }

private:
    SurfaceFrame* circle_;
    IconView* icon_;
    SurfaceFrame* card_;
    QLabel* label_;
    QColor primary_;
    double radius_ = 12;
};

}  // namespace

FileDropZone::FileDropZone(QWidget* child, DropAction onDrop, FileDropZoneOptions options, QWidget* parent)
    : QWidget(parent), child_(child), onDrop_(std::move(onDrop)), options_(std::move(options)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_)
        layout->addWidget(child_);
    setAcceptDrops(options_.enabled);
}

void FileDropZone::setZoneEnabled(bool enabled) {
    options_.enabled = enabled;
    setAcceptDrops(enabled);
    if (!enabled)
        setDraggingOver(false);
}

QString FileDropZone::overlayLabel() const {
    if (options_.label)
        return *options_.label;
    return LocalizationScope::instance() ? AppLocalizations::of(this).dropFilesHere()
                                         : QStringLiteral("Drop files here");
}

QList<DroppedFile> FileDropZone::acceptedFiles(const QMimeData* mime) const {
    QList<DroppedFile> files;
    if (!mime)
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The name is what follows the last separator of either kind.
        QString name = path.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        if (options_.allowedExtensions) {
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            const QString extension = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
            if (!options_.allowedExtensions->contains(extension))
                continue;
        }
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        files.append({name, file.readAll()});
    }
    return files;
}

void FileDropZone::setDraggingOver(bool over) {
    if (over == draggingOver_)
        return;
    draggingOver_ = over;
    if (over) {
        overlay_ = new DragOverlay(overlayLabel(), this);
        overlay_->setGeometry(rect());
        overlay_->show();
        overlay_->raise();
    } else if (overlay_) {
        overlay_->hide();
        overlay_->deleteLater();
        overlay_ = nullptr;
    }
}

void FileDropZone::dragEnterEvent(QDragEnterEvent* event) {
    if (!options_.enabled || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDraggingOver(true);
}

void FileDropZone::dragMoveEvent(QDragMoveEvent* event) {
    if (options_.enabled && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FileDropZone::dragLeaveEvent(QDragLeaveEvent* event) {
    setDraggingOver(false);
    event->accept();
}

void FileDropZone::dropEvent(QDropEvent* event) {
    const QList<DroppedFile> files = acceptedFiles(event->mimeData());
    setDraggingOver(false);
    event->acceptProposedAction();
    if (!files.isEmpty() && onDrop_)
        onDrop_(files);
}

void FileDropZone::resizeEvent(QResizeEvent*) {
    if (overlay_)
        overlay_->setGeometry(rect());
}

}  // namespace calvora
