#pragma once

// Lets the user drop files from the desktop onto an area of a screen.
//
//   auto* zone = new FileDropZone(list, [this](const QList<DroppedFile>& files) { upload(files); },
//                                 {.label = l10n.dropFilesHere(), .allowedExtensions = {"pdf", "png"}});
//
// While files are dragged over it, a cover tints the area and shows the label ("Drop files
// here" when none); a drop hands the readable files (name and bytes) whose lower-cased
// extension is allowed (any, when no set is given) to the drop action, when at least one
// remains. Disabled, the child is shown alone.

#include "presentation/common/overlay/view_kit.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;

namespace calvora {

struct DroppedFile {
    QString name;
    QByteArray bytes;

    friend bool operator==(const DroppedFile&, const DroppedFile&) = default;
};

struct FileDropZoneOptions {
    bool enabled = true;
    std::optional<QString> label{};
    // Lower-case extensions without the dot; none: every file.
    std::optional<QSet<QString>> allowedExtensions{};
};

class FileDropZone : public QWidget {
    Q_OBJECT
public:
    using DropAction = std::function<void(const QList<DroppedFile>& files)>;

    FileDropZone(QWidget* child, DropAction onDrop, FileDropZoneOptions options = {}, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    bool isDraggingOver() const { return draggingOver_; }
    QWidget* overlay() const { return overlay_; }
    void setZoneEnabled(bool enabled);

    // The files a drop carries that the zone accepts: readable ones, named after the last
    // path separator, with an allowed extension.
    QList<DroppedFile> acceptedFiles(const QMimeData* mime) const;
    // The label the cover shows.
    QString overlayLabel() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setDraggingOver(bool over);

    QWidget* child_;
    DropAction onDrop_;
    FileDropZoneOptions options_;
    bool draggingOver_ = false;
    QWidget* overlay_ = nullptr;
};

}  // namespace calvora
