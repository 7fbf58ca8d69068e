#pragma once

#include <QString>
#include <QStringView>

namespace calvora {

// The ten currencies a user can choose, in the order settings list them.
class AppCurrency {
public:
    enum Value { brl, usd, eur, mxn, ars, clp, cop, cad, gbp, aud };

    constexpr AppCurrency(Value value = usd) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // The currency whose code equals the text exactly ("EUR"); usd for any other
    // text, lower case included ("eur" gives usd).
    static AppCurrency fromCode(QStringView code);

    // The upper-case ISO 4217 code: "BRL", "USD", ...
    QString code() const;
    // The currency's short symbol in CLDR's narrow form: "$" for the dollars and
    // pesos, "R$", "€", "£".
    QString shortSymbol() const;
    // Decimals the currency is written with (CLDR currency data): 0 for the
    // Chilean peso, 2 for every other.
    int standardDecimals() const;
    // ISO 3166-1 alpha-2 code of the currency's home country; empty for the euro.
    QString homeCountry() const;

private:
    Value value_;
};

}  // namespace calvora
