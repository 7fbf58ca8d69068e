#include "presentation/features/profile/profile_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(ProfileTexts, getter, en, pt, es, it)
#include "presentation/features/profile/profile_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kProfileTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "presentation/features/profile/profile_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> ProfileTexts::entries() {
    return kProfileTextTable;
}

QString ProfileTexts::deletionPendingBanner(const QString& date) const {
    return pick(u"Account deletion scheduled for ", u"Exclusão agendada para ", u"Eliminación programada para ",
                u"Eliminazione dell'account programmata per ") +
           date +
           pick(u". Check your email to cancel.", u". Acesse seu e-mail para cancelar.",
                u". Revisa tu correo para cancelar.", u". Controlli la sua e-mail per annullare.");
}

}  // namespace calvora
