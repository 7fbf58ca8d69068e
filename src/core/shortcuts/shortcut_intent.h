#pragma once

#include <QString>

namespace calvora {

// What a shortcut asks for. Intents carry nothing; the action bound to one decides what
// happens (core/shortcuts/shortcut_scope.h).
enum class ShortcutIntent {
    // Lists.
    NewItemIntent,
    SearchIntent,
    FiltersIntent,
    RefreshIntent,
    // Forms.
    SaveIntent,
    SubmitAndCloseIntent,
    // The whole program.
    GlobalSearchIntent,
    NavigateHomeIntent,
    NavigateDashboardIntent,
    NavigateMessagesIntent,
    NavigateSettingsIntent,
    ShowShortcutsHelpIntent,
    CancelIntent,
};

// The intent's name as written above ("FiltersIntent"), for logs and test output.
QString shortcutIntentName(ShortcutIntent intent);

}  // namespace calvora
