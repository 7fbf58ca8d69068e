#pragma once

// The title bar of dialogs, sheets and side panels; also the drag handle of movable dialogs.
//
//   new DialogHeader({.title = l10n.exportDrawing(), .icon = AppIcon::download, .transparent = false});
//   new DialogHeader({.title = l10n.filters(), .subtitle = count, .transparent = true,
//                     .onClose = [this] { closePanel(); }});
//
// Row: leading, icon (then 16), title (large title, weight 600) with the subtitle under it,
// trailing, and always a close button (disabled when showCloseButton is false). Without
// onClose the close button ends the route the header stands in with no result. A coloured
// header (transparent false) fills with backgroundColor, else primary-container, else
// primary, its top corners rounded 28; its foreground is foregroundColor, else
// on-primary-container, else on-primary. A plain header has no fill and the theme's text
// colours (the subtitle in the outline colour).

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace calvora {

// Marks its child as the area by which a movable dialog (showDraggableDialog) is dragged;
// shows the move cursor there when it stands in one.
class DraggableDialogDragHandle : public QWidget {
    Q_OBJECT
public:
    explicit DraggableDialogDragHandle(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

    // The property by which the movable dialog frame recognises handles.
    static constexpr const char* kMarkerProperty = "calvoraDragHandle";
    static bool isHandle(const QWidget* widget);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* child_;
};

struct DialogHeaderOptions {
    QString title;
    std::optional<AppIcon> icon{};
    std::optional<QString> subtitle{};
    std::function<void()> onClose{};
    bool showCloseButton = true;
    // Placed first in the row; owned by the header.
    QWidget* leading = nullptr;
    // Placed just before the close button; owned by the header.
    QWidget* trailing = nullptr;
    std::optional<QColor> backgroundColor{};
    std::optional<QColor> foregroundColor{};
    QMargins padding{16, 16, 16, 16};
    // True: no fill (sheets, side panels); false: a coloured header. Every caller says.
    bool transparent = true;
};

class DialogHeader : public ThemedWidget {
    Q_OBJECT
public:
    explicit DialogHeader(DialogHeaderOptions options, QWidget* parent = nullptr);

    const DialogHeaderOptions& options() const { return options_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    IconView* iconView() const { return icon_; }
    QToolButton* closeButton() const { return close_; }
    DraggableDialogDragHandle* dragHandle() const { return handle_; }
    // The fill (invalid for a plain header) and the foreground now in use.
    QColor fill() const { return fill_; }
    QColor foreground() const { return foreground_; }

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void closePressed();

    DialogHeaderOptions options_;
    DraggableDialogDragHandle* handle_ = nullptr;
    IconView* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QToolButton* close_ = nullptr;
    QColor fill_;
    QColor foreground_;
    double topRadius_ = 28;
};

}  // namespace calvora
