#include "app/startup/startup_texts.h"

namespace calvora {

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(StartupTexts, getter, en, pt, es, it)
#include "app/startup/startup_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kStartupTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "app/startup/startup_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> StartupTexts::entries() {
    return kStartupTextTable;
}

QString StartupTexts::seasonOffer(const QString& seasonName) const {
    const QString pattern = pick(u"%1 theme is here. Turn it on?", u"Chegou o tema de %1. Quer ligar?",
                                 u"Llegó el tema de %1. ¿Lo activas?", u"È arrivato il tema di %1. Lo attivi?");
    return pattern.arg(seasonName);
}

QString StartupTexts::seasonName(const QString& id) const {
    if (id == QLatin1String("valentines")) {
        return seasonNameValentines();
    }
    if (id == QLatin1String("july4")) {
        return seasonNameJuly4();
    }
    if (id == QLatin1String("halloween")) {
        return seasonNameHalloween();
    }
    if (id == QLatin1String("thanksgiving")) {
        return seasonNameThanksgiving();
    }
    if (id == QLatin1String("holidays")) {
        return seasonNameHolidays();
    }
    return id;
}

}  // namespace calvora
