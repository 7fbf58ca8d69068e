#pragma once

// The keyboard shortcuts on screen: the help dialog that lists every shortcut by category
// (Ctrl+/), and the wrappers that give list and form screens their shortcuts.

#include <QWidget>

#include <functional>

#include "core/shortcuts/keyboard_shortcuts_service.h"
#include "presentation/common/overlay/view_kit.h"

class QLabel;
class QToolButton;

namespace calvora {

class DialogRoute;
class ProviderContainer;
class ShortcutScope;

// At most 600 × 600: a header band (keyboard icon, "Keyboard Shortcuts", "Windows/Linux", a
// close button), the categories in a scrolling body, and the hint how to open it.
class ShortcutsHelpDialog : public ThemedWidget {
    Q_OBJECT
public:
    explicit ShortcutsHelpDialog(const KeyboardShortcutsService& service, QWidget* parent = nullptr);

    QStringList categoryTitles() const;
    // The number of shortcuts shown under each category, in order.
    QList<int> categorySizes() const;
    QString footerText() const;
    QToolButton* closeButton() const { return close_; }

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ShortcutCategory> categories_;
    QWidget* header_;
    QLabel* title_;
    QLabel* platform_;
    QToolButton* close_;
    QLabel* footer_;
    QList<QLabel*> categoryLabels_;
    QList<QWidget*> chips_;
    QColor fill_;
    double radius_ = 28;
};

// Opens the help as a modal dialog that a click outside closes.
DialogRoute* showShortcutsHelpDialog(QWidget* context, const KeyboardShortcutsService& service);
// The same with the service of the container attached above `context`.
DialogRoute* showShortcutsHelpDialog(QWidget* context);

// Around a list screen: Ctrl+N, Ctrl+F, Ctrl+Shift+F, Ctrl+R and F5 run its callbacks. A
// combination is taken even when the screen has no callback for it (nothing happens then).
// Takes the keyboard focus when shown (unless `autofocus` is false) while nothing inside
// it has it.
class ListShortcutsWrapper : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> onNewItem{};
        std::function<void()> onSearch{};
        std::function<void()> onFilters{};
        std::function<void()> onRefresh{};
        bool autofocus = true;
    };

    ListShortcutsWrapper(const KeyboardShortcutsService& service, QWidget* child, Callbacks callbacks,
                         QWidget* parent = nullptr);
    ListShortcutsWrapper(ProviderContainer& container, QWidget* child, Callbacks callbacks, QWidget* parent = nullptr);

    ShortcutScope* scope() const { return scope_; }
    QWidget* child() const { return child_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* child_;
    ShortcutScope* scope_;
    bool autofocus_;
};

// Around a form: Ctrl+S runs the save callback; Ctrl+Enter is taken and does nothing. The
// wrapper never takes the focus by itself (unless `autofocus`) and Tab never stops on it;
// the shortcuts work once a field of the form has the focus.
class FormShortcutsWrapper : public QWidget {
    Q_OBJECT
public:
    FormShortcutsWrapper(const KeyboardShortcutsService& service, QWidget* child, std::function<void()> onSave,
                         bool autofocus = false, QWidget* parent = nullptr);
    FormShortcutsWrapper(ProviderContainer& container, QWidget* child, std::function<void()> onSave,
                         bool autofocus = false, QWidget* parent = nullptr);

    ShortcutScope* scope() const { return scope_; }
    QWidget* child() const { return child_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* child_;
    ShortcutScope* scope_;
    bool autofocus_;
};

}  // namespace calvora
