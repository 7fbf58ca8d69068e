#include "presentation/common/routing/app_shell_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(AppShellTexts, getter, en, pt, es, it)
#include "presentation/common/routing/app_shell_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kAppShellTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/common/routing/app_shell_texts.inc"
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

QString AppShellTexts::updateVersionAvailable(const QString& version) const {
    return pick(u"Version ", u"Versão ", u"Versión ", u"La versione ") + version +
           pick(u" is available", u" disponível", u" disponible", u" è disponibile");
}

QString AppShellTexts::downloadSize(const QString& size) const {
    return pick(u"Download size: ", u"Tamanho: ", u"Tamaño: ", u"Dimensione download: ") + size;
}

QString AppShellTexts::downloadingUpdate(int percent) const {
    return pick(u"Downloading... ", u"Baixando... ", u"Descargando... ", u"Download in corso... ") +
           QString::number(percent) + u'%';
}

QString AppShellTexts::pendingChanges(int count) const {
    return QString::number(count) +
           pick(u" pending changes", u" alterações pendentes", u" cambios pendientes", u" modifiche in sospeso");
}

QString AppShellTexts::impersonatingUser(const QString& name) const {
    return pick(u"Viewing as ", u"Visualizando como ", u"Viendo como ", u"Visualizzando come ") + name;
}

}  // namespace calvora
