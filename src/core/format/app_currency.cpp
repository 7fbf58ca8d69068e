#include "core/format/app_currency.h"

namespace calvora {

namespace {

struct CurrencyRow {
    AppCurrency::Value value;
    const char16_t* code;
    const char16_t* symbol;
    int decimals;
    const char16_t* country;
};

constexpr CurrencyRow kCurrencies[] = {
    {AppCurrency::brl, u"BRL", u"R$", 2, u"BR"},     {AppCurrency::usd, u"USD", u"$", 2, u"US"},
    {AppCurrency::eur, u"EUR", u"\u20AC", 2, u""},   {AppCurrency::mxn, u"MXN", u"$", 2, u"MX"},
    {AppCurrency::ars, u"ARS", u"$", 2, u"AR"},      {AppCurrency::clp, u"CLP", u"$", 0, u"CL"},
    {AppCurrency::cop, u"COP", u"$", 2, u"CO"},      {AppCurrency::cad, u"CAD", u"$", 2, u"CA"},
    {AppCurrency::gbp, u"GBP", u"\u00A3", 2, u"GB"}, {AppCurrency::aud, u"AUD", u"$", 2, u"AU"},
};

const CurrencyRow& currencyRow(AppCurrency::Value value) {
    for (const auto& row : kCurrencies) {
        if (row.value == value)
            return row;
    }
    return kCurrencies[1];
}

}  // namespace

AppCurrency AppCurrency::fromCode(QStringView code) {
    for (const auto& row : kCurrencies) {
        if (code == QStringView(row.code))
            return row.value;
    }
    return usd;
}

QString AppCurrency::code() const {
    return QString::fromUtf16(currencyRow(value_).code);
}

QString AppCurrency::shortSymbol() const {
    return QString::fromUtf16(currencyRow(value_).symbol);
}

int AppCurrency::standardDecimals() const {
    return currencyRow(value_).decimals;
}

QString AppCurrency::homeCountry() const {
    return QString::fromUtf16(currencyRow(value_).country);
}

}  // namespace calvora
