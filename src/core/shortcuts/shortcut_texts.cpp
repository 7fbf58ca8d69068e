#include "core/shortcuts/shortcut_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(ShortcutTexts, getter, en, pt, es, it)
#include "core/shortcuts/shortcut_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kShortcutTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "core/shortcuts/shortcut_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> ShortcutTexts::entries() {
    return kShortcutTextTable;
}

QString ShortcutTexts::pressShortcutToOpenHelp(const QString& shortcut) const {
    return pick(u"Press ", u"Pressione ", u"Presione ", u"Premi ") + shortcut +
           pick(u" to open this help", u" para abrir esta ajuda", u" para abrir esta ayuda",
                u" per aprire questa guida");
}

}  // namespace calvora
