#pragma once

// The frame of the program's alert dialogs and the route they open in.
//
//   auto* frame = new AlertDialogFrame({.title = l10n.deleteSelected(), .content = progress,
//                                       .actions = {cancelButton}});
//   DialogRoute* route = DialogRoute::open(this, frame, {.barrierDismissible = false});
//   std::optional<bool> ok = co_await awaitRouteResult<bool>(route);
//
// A widget inside a dialog ends it with OverlayRoute::enclosing(widget)->close(value).

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/overlay/route_awaiter.h"
#include "presentation/common/overlay/view_kit.h"

#include <QList>
#include <QString>

#include <optional>

class QLabel;

namespace calvora {

struct AlertDialogOptions {
    // An icon above the title, centred (the title is centred too then).
    std::optional<AppIcon> icon{};
    std::optional<QColor> iconColor{};
    double iconSize = 24;
    QString title;
    // A view for the title instead of the text; owned by the frame.
    QWidget* titleView = nullptr;
    // The body; owned by the frame.
    QWidget* content = nullptr;
    // The action area's widgets (see dialogActions), right-aligned, 8 apart.
    QList<QWidget*> actions{};
    // Limits of the content's width (none: the dialog's own).
    std::optional<int> contentWidth{};
    std::optional<int> contentMaxHeight{};
};

// An alert dialog's surface: padding 24, icon, title (small headline), content (medium body
// in the muted colour), actions; on the theme's dialog fill and shape, between the theme's
// dialog width limits.
class AlertDialogFrame : public ThemedWidget {
    Q_OBJECT
public:
    // Labels inside the content with this property true are styled as the dialog's body
    // text (a label that is the whole content always is).
    static constexpr const char* kDialogBodyProperty = "calvoraDialogBody";

    explicit AlertDialogFrame(AlertDialogOptions options, QWidget* parent = nullptr);

    IconView* iconView() const { return icon_; }
    QLabel* titleLabel() const { return title_; }
    QWidget* content() const { return options_.content; }
    const QList<QWidget*>& actions() const { return actions_; }

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AlertDialogOptions options_;
    IconView* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QList<QWidget*> actions_;
    QColor fill_;
    std::optional<BorderSide> border_;
    BorderRadius radius_;
};

struct DialogRouteOptions {
    bool barrierDismissible = true;
    // None: the theme's scrim at 54 %.
    std::optional<QColor> barrierColor{};
    bool rootNavigator = true;
    // The inset from the window's edges (the widget kit's 40 × 24).
    QMargins insets{40, 24, 40, 24};
};

// A dialog route: the content centred over a dimmed window, within the insets.
class DialogRoute : public OverlayRoute {
    Q_OBJECT
public:
    DialogRoute(QWidget* content, const DialogRouteOptions& options, const AppThemeData& theme);

    // Opens `content` as a dialog over the window of `context` (or its nearest navigator).
    // Null when the context is null (the content is deleted then).
    static DialogRoute* open(QWidget* context, QWidget* content, const DialogRouteOptions& options = {});

protected:
    QMargins defaultInsets() const override { return insets_; }

private:
    QMargins insets_;
};

}  // namespace calvora
