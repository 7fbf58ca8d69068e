#include "presentation/common/shell/workspace_tab_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(WorkspaceTabTexts, getter, en, pt, es, it)
#include "presentation/common/shell/workspace_tab_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kWorkspaceTabTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/common/shell/workspace_tab_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> WorkspaceTabTexts::entries() {
    return kWorkspaceTabTextTable;
}

QString WorkspaceTabTexts::closeTabConfirmation(const QString& label) const {
    return pick(u"Close the ", u"Fechar a aba ", u"¿Cerrar la pestaña ", u"Chiudere la scheda ") + label +
           pick(u" tab? You lose what was open in it.", u"? Você perde o que estava aberto nela.",
                u"? Perderás lo que estaba abierto en ella.", u"? Perderai quello che era aperto al suo interno.");
}

}  // namespace calvora
