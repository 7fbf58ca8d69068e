#pragma once

#include <QString>
#include <QStringView>

namespace calvora {

// The four languages of the user interface with their regions, in the order
// settings list them.
class AppLocale {
public:
    enum Value { ptBR, enUS, esES, itIT };

    constexpr AppLocale(Value value = enUS) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // The locale whose code equals the text exactly; else the first whose language
    // equals the text's language (the part before the first "-" or "_", lower
    // case: "pt_PT" gives ptBR, "ES" esES); else enUS.
    static AppLocale fromCode(QStringView text);

    // Language and country joined by "-": "pt-BR", "en-US", "es-ES", "it-IT".
    QString code() const;

private:
    Value value_;
};

}  // namespace calvora
