#include "core/router/app/app_shell_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(AppShellTexts, getter, en, pt, es, it)
#include "core/router/app/app_shell_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kAppShellTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "core/router/app/app_shell_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> AppShellTexts::entries() {
    return kAppShellTextTable;
}

QString AppShellTexts::accessDeniedResourceMessage(const QString& label) const {
    return pick(u"You don't have permission to access ", u"Você não tem permissão para acessar ",
                u"No tienes permiso para acceder a ", u"Non hai il permesso di accedere a ") +
           label + u'.';
}

}  // namespace calvora
