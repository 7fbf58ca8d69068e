#pragma once

// Texts of the app shell's own pages: the not-found page, the maintenance overlay, the
// access-denied wall and the sign-in link check.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class AppShellTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "core/router/app/app_shell_texts.inc"
#undef CALVORA_TEXT

    // "You don't have permission to access " + label + "."
    QString accessDeniedResourceMessage(const QString& label) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
