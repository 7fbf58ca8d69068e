#include "presentation/common/controls/controls_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(ControlsTexts, getter, en, pt, es, it)
#include "presentation/common/controls/controls_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kControlsTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/common/controls/controls_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> ControlsTexts::entries() {
    return kControlsTextTable;
}

}  // namespace calvora
