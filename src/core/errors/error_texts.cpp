#include "core/errors/error_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(ErrorTexts, getter, en, pt, es, it)
#include "core/errors/error_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kErrorTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "core/errors/error_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> ErrorTexts::entries() {
    return kErrorTextTable;
}

QString ErrorTexts::permissionDeniedRequiredMessage(const QString& label) const {
    const QString leadIn = pick(u"Missing permission: ", u"Sem permissão: ", u"Sin permiso: ", u"Permesso mancante: ");
    const QString tail = pick(u". Ask your company administrator to enable it under Settings → Team.",
                              u". Peça ao administrador da empresa para habilitar em Configurações → Equipe.",
                              u". Pide al administrador de la empresa que lo habilite en Configuración → Equipo.",
                              u". Chiedi all'amministratore dell'azienda di abilitarlo in Impostazioni → Team.");
    return leadIn + QLatin1Char('"') + label + QLatin1Char('"') + tail;
}

}  // namespace calvora
