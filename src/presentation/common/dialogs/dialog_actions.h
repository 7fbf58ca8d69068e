#pragma once

// The buttons of a dialog.
//
//   new DialogActions({{.label = l10n.cancel(), .onPressed = [route] { route->close(false); }},
//                      {.label = l10n.delete_(), .onPressed = ..., .isPrimary = true, .isDestructive = true}});
//
// DialogActions: one button per action, right-aligned, 16 apart, inside `padding`.
// Primary actions are filled buttons, the others outlined; with an icon they show it
// first; destructive ones take the theme's error colour; a disabled one stays visible.
//
// dialogActions(): the width rule for the action area of any dialog. On a window narrower
// than 600 with more than two buttons, the buttons become one full-width column, 8 apart,
// primary (last) on top; otherwise the list comes back unchanged.

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QList>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;

namespace calvora {

class AppLocalizations;

struct DialogAction {
    QString label;
    std::function<void()> onPressed{};
    std::optional<AppIcon> icon{};
    bool isPrimary = false;
    bool isDestructive = false;
    bool enabled = true;
};

class DialogActions : public ThemedWidget {
    Q_OBJECT
public:
    explicit DialogActions(QList<DialogAction> actions, QMargins padding = QMargins(16, 16, 16, 16),
                           QWidget* parent = nullptr);

    const QList<DialogAction>& actions() const { return actions_; }
    // The button of each action, in order.
    const QList<QPushButton*>& buttons() const { return buttons_; }

    // The button kind an action is drawn as.
    static ButtonKind kindOf(const DialogAction& action);

protected:
    void restyle(const AppThemeData& theme) override;

private:
    QList<DialogAction> actions_;
    QList<QPushButton*> buttons_;
};

// Below this window width dialogs stack more than two buttons.
inline constexpr int kDialogActionsWideWidth = 600;

// A spacer for an action list: an empty fixed-width box.
QWidget* makeDialogActionSpacer(int width = 8);
// Whether a widget of an action list is a spacer (a plain widget with no content).
bool isDialogActionSpacer(const QWidget* widget);

// The action area's widgets for a dialog shown from `context` (see above).
QList<QWidget*> dialogActions(const QWidget* context, const QList<QWidget*>& actions);

// A dialog title row: the title taking the free width and a close button (tool tip
// "Cancel") that runs `onClose`.
QWidget* dialogTitleWithClose(const QString& title, const AppLocalizations& l10n, std::function<void()> onClose,
                              QWidget* parent = nullptr);

}  // namespace calvora
