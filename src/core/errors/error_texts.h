#pragma once

// The texts of the error family and its user messages, in the four languages.

#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class ErrorTexts : public TextGroup {
public:
    using TextGroup::TextGroup;

#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "core/errors/error_texts.inc"
#undef CALVORA_TEXT

    // Names a missing permission by its label: Missing permission: "<label>". Ask ...
    QString permissionDeniedRequiredMessage(const QString& label) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
