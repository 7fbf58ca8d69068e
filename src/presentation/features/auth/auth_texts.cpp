#include "presentation/features/auth/auth_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(AuthTexts, getter, en, pt, es, it)
#include "presentation/features/auth/auth_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kAuthTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/features/auth/auth_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> AuthTexts::entries() {
    return kAuthTextTable;
}

QString AuthTexts::verifyEmailDescription(const QString& email) const {
    return pick(u"We sent a verification link to ", u"Enviamos um link de verificação para ",
                u"Enviamos un enlace de verificación a ", u"Abbiamo inviato un link di verifica a ") +
           email +
           pick(u". Click the link to verify your email.", u". Clique no link para verificar seu email.",
                u". Haz clic en el enlace para verificar tu email.", u". Clicca sul link per verificare la tua email.");
}

QString AuthTexts::resendInSeconds(int seconds) const {
    return pick(u"Resend in ", u"Reenviar em ", u"Reenviar en ", u"Reinvia tra ") + QString::number(seconds) +
           QStringLiteral(" s");
}

}  // namespace calvora
