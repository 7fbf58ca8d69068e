#pragma once

// An alert dialog whose content width follows the window: 800 from 1200 wide, 700 from 900,
// 560 from 600, and no fixed width below 600; the content scrolls when taller than 0.8 of
// the window's height.
//
//   auto* dialog = new ResponsiveDialog(titleLabel, [](QWidget* ctx) { return new SplitPhasesForm; },
//                                       {cancelButton, saveButton});
//   DialogRoute::open(this, dialog);

#include "presentation/common/dialogs/alert_dialog.h"

#include <functional>
#include <optional>

class QScrollArea;

namespace calvora {

class ResponsiveDialog : public AlertDialogFrame {
    Q_OBJECT
public:
    using ContentBuilder = std::function<QWidget*(QWidget* context)>;

    ResponsiveDialog(QWidget* title, ContentBuilder contentBuilder, QList<QWidget*> actions, QWidget* parent = nullptr);

    // The content width for a window width; none below 600.
    static std::optional<int> contentWidthFor(int windowWidth);

    QScrollArea* scrollArea() const { return scroll_; }
    // Applies the sizing rule for the current window.
    void updateSizing();

protected:
    bool event(QEvent* event) override;

private:
    QScrollArea* scroll_;
};

}  // namespace calvora
