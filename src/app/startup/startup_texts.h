#pragma once

// Texts of the root view: the seasonal theme offer, and of the conversation route.
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class StartupTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "app/startup/startup_texts.inc"
#undef CALVORA_TEXT

    // name + " theme is here. Turn it on?"
    QString seasonOffer(const QString& seasonName) const;
    // The season's name by its id ("halloween"); the id itself for any other.
    QString seasonName(const QString& id) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
