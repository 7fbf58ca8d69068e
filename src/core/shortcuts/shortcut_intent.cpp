#include "core/shortcuts/shortcut_intent.h"

namespace calvora {

QString shortcutIntentName(ShortcutIntent intent) {
    switch (intent) {
        case ShortcutIntent::NewItemIntent:
            return QStringLiteral("NewItemIntent");
        case ShortcutIntent::SearchIntent:
            return QStringLiteral("SearchIntent");
        case ShortcutIntent::FiltersIntent:
            return QStringLiteral("FiltersIntent");
        case ShortcutIntent::RefreshIntent:
            return QStringLiteral("RefreshIntent");
        case ShortcutIntent::SaveIntent:
            return QStringLiteral("SaveIntent");
        case ShortcutIntent::SubmitAndCloseIntent:
            return QStringLiteral("SubmitAndCloseIntent");
        case ShortcutIntent::GlobalSearchIntent:
            return QStringLiteral("GlobalSearchIntent");
        case ShortcutIntent::NavigateHomeIntent:
            return QStringLiteral("NavigateHomeIntent");
        case ShortcutIntent::NavigateDashboardIntent:
            return QStringLiteral("NavigateDashboardIntent");
        case ShortcutIntent::NavigateMessagesIntent:
            return QStringLiteral("NavigateMessagesIntent");
        case ShortcutIntent::NavigateSettingsIntent:
            return QStringLiteral("NavigateSettingsIntent");
        case ShortcutIntent::ShowShortcutsHelpIntent:
            return QStringLiteral("ShowShortcutsHelpIntent");
        case ShortcutIntent::CancelIntent:
            return QStringLiteral("CancelIntent");
    }
    return QStringLiteral("unknown intent");
}

}  // namespace calvora
