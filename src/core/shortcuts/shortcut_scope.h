#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "core/shortcuts/keyboard_shortcuts_service.h"

namespace calvora {

// Shortcuts and actions over one widget and everything inside it. A scope is a child
// object of its host widget and ends with it.
//
// A key press reaches the scopes from the focused widget outwards (ShortcutDispatcher):
// the innermost scope whose map holds the combination gives the intent; the action that
// runs is the nearest *enabled* action bound for that intent, again searched from the
// focused widget outwards, so a screen can bind an action for an intent that an outer
// map produces (Escape gives CancelIntent over the whole program; a dialog may bind it).
// When no enabled action is found the next outer map is tried, and when none takes the key
// it goes on to the widgets as usual. A taken key never reaches the focused widget.
//
//   auto* scope = new ShortcutScope(listPage, service->listShortcuts());
//   scope->bind(ShortcutIntent::RefreshIntent, [this] { reload(); });
//   scope->bind(ShortcutIntent::NewItemIntent, [] {});   // taken, does nothing
class ShortcutScope : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using Enabled = std::function<bool()>;

    explicit ShortcutScope(QWidget* host, ShortcutMap shortcuts = {});
    ~ShortcutScope() override;

    QWidget* host() const { return host_; }

    const ShortcutMap& shortcuts() const { return shortcuts_; }
    void setShortcuts(ShortcutMap shortcuts) { shortcuts_ = std::move(shortcuts); }
    std::optional<ShortcutIntent> intentFor(int key, Qt::KeyboardModifiers held) const;

    // Binds the action for an intent (replacing an earlier one). Without `enabled` the
    // action is always enabled; otherwise it is asked at each key press.
    void bind(ShortcutIntent intent, Action action, Enabled enabled = {});
    void unbind(ShortcutIntent intent);
    bool hasBinding(ShortcutIntent intent) const;
    // Whether an action is bound for the intent and enabled now.
    bool isEnabled(ShortcutIntent intent) const;
    // Runs the bound action when it is enabled; false when it did not run.
    bool invoke(ShortcutIntent intent);

    // The scopes set on `widget` itself (not on its children), in creation order.
    static std::vector<ShortcutScope*> scopesOf(const QWidget* widget);

private:
    struct Binding {
        ShortcutIntent intent;
        Action action;
        Enabled enabled;
    };
    const Binding* find(ShortcutIntent intent) const;

    QPointer<QWidget> host_;
    ShortcutMap shortcuts_;
    std::vector<Binding> bindings_;
};

}  // namespace calvora
