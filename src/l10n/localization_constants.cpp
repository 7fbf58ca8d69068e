#include "l10n/localization_constants.h"

#include <QLocale>

namespace calvora {

namespace {

constexpr LocalizationConstants::CodePair kDefaultCountryByLanguage[] = {
    {u"pt", u"BR"}, {u"en", u"US"}, {u"es", u"ES"}, {u"fr", u"FR"}, {u"de", u"DE"}, {u"it", u"IT"},
};

constexpr LocalizationConstants::CodePair kDefaultCurrencyByCountry[] = {
    {u"US", u"USD"}, {u"CA", u"CAD"}, {u"AU", u"AUD"}, {u"GB", u"GBP"}, {u"BR", u"BRL"},
    {u"PT", u"EUR"}, {u"ES", u"EUR"}, {u"FR", u"EUR"}, {u"DE", u"EUR"}, {u"IT", u"EUR"},
    {u"MX", u"MXN"}, {u"AR", u"ARS"}, {u"CL", u"CLP"}, {u"CO", u"COP"},
};

const char16_t* lookUpCode(std::span<const LocalizationConstants::CodePair> table, QStringView code) {
    for (const auto& row : table) {
        if (code == QStringView(row.from)) {
            return row.to;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const LocalizationConstants::CodePair> LocalizationConstants::defaultCountryByLanguage() {
    return kDefaultCountryByLanguage;
}

std::span<const LocalizationConstants::CodePair> LocalizationConstants::defaultCurrencyByCountry() {
    return kDefaultCurrencyByCountry;
}

Locale LocalizationConstants::getLocaleFromAppLocale(QStringView appLocaleCode) {
    const qsizetype dash = appLocaleCode.indexOf(u'-');
    if (dash < 0) {
        return Locale(appLocaleCode.toString());
    }
    const QStringView rest = appLocaleCode.mid(dash + 1);
    const qsizetype nextDash = rest.indexOf(u'-');
    return Locale(appLocaleCode.left(dash).toString(), (nextDash < 0 ? rest : rest.left(nextDash)).toString());
}

bool LocalizationConstants::isKnownCountryCode(QStringView code) {
    if (code.size() != 2) {
        return false;
    }
    for (QChar c : code) {
        if (c < u'A' || c > u'Z') {
            return false;
        }
    }
    return QLocale::codeToTerritory(code) != QLocale::AnyTerritory;
}

QString LocalizationConstants::getDefaultCountryCode(const Locale& locale) {
    const QString country = locale.countryCode().toUpper();
    if (!country.isEmpty() && isKnownCountryCode(country)) {
        return country;
    }
    if (const char16_t* byLanguage = lookUpCode(kDefaultCountryByLanguage, locale.languageCode())) {
        return QString::fromUtf16(byLanguage);
    }
    return QStringLiteral("US");
}

QString LocalizationConstants::getDefaultCurrency(QStringView countryCode) {
    if (const char16_t* currency = lookUpCode(kDefaultCurrencyByCountry, countryCode)) {
        return QString::fromUtf16(currency);
    }
    return QStringLiteral("USD");
}

}  // namespace calvora
