#include "core/shortcuts/shortcut_scope.h"

#include <algorithm>
#include <utility>

#include "core/shortcuts/shortcut_dispatcher.h"

namespace calvora {

ShortcutScope::ShortcutScope(QWidget* host, ShortcutMap shortcuts)
    : QObject(host), host_(host), shortcuts_(std::move(shortcuts)) {
    ShortcutDispatcher::ensureInstalled();
}

ShortcutScope::~ShortcutScope() = default;

std::optional<ShortcutIntent> ShortcutScope::intentFor(int key, Qt::KeyboardModifiers held) const {
    return calvora::intentFor(shortcuts_, key, held);
}

void ShortcutScope::bind(ShortcutIntent intent, Action action, Enabled enabled) {
    unbind(intent);
    bindings_.push_back(Binding{intent, std::move(action), std::move(enabled)});
}

void ShortcutScope::unbind(ShortcutIntent intent) {
    std::erase_if(bindings_, [intent](const Binding& binding) { return binding.intent == intent; });
}

const ShortcutScope::Binding* ShortcutScope::find(ShortcutIntent intent) const {
    const auto it = std::find_if(bindings_.begin(), bindings_.end(),
                                 [intent](const Binding& binding) { return binding.intent == intent; });
    return it == bindings_.end() ? nullptr : &*it;
}

bool ShortcutScope::hasBinding(ShortcutIntent intent) const {
    return find(intent) != nullptr;
}

bool ShortcutScope::isEnabled(ShortcutIntent intent) const {
    const Binding* binding = find(intent);
    return binding && (!binding->enabled || binding->enabled());
}

bool ShortcutScope::invoke(ShortcutIntent intent) {
    if (!isEnabled(intent)) {
        return false;
    }
    // A copy: the action may rebind or delete this scope.
    Action action = find(intent)->action;
    if (action) {
        action();
    }
    return true;
}

std::vector<ShortcutScope*> ShortcutScope::scopesOf(const QWidget* widget) {
    std::vector<ShortcutScope*> scopes;
    if (!widget) {
        return scopes;
    }
    for (QObject* child : widget->children()) {
        if (auto* scope = qobject_cast<ShortcutScope*>(child)) {
            scopes.push_back(scope);
        }
    }
    return scopes;
}

}  // namespace calvora
