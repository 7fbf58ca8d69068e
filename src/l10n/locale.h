#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace calvora {

// A UI locale: a language code and an optional country code, both in their
// canonical form. Withdrawn codes are replaced by their current ones when the
// locale is made ("iw" reads as "he", "in" as "id", "ZR" as "CD", "BU" as "MM"),
// so every comparison downstream sees one spelling. Codes are otherwise kept as
// given: the language tests of the catalogue compare them case-sensitively.
class Locale {
public:
    // English (United States), the program's locale before anything is chosen.
    Locale();
    explicit Locale(const QString& languageCode, const QString& countryCode = {});

    // Reads "pt_BR", "pt-BR" or "pt"; a script subtag ("zh-Hant-TW") is skipped.
    static Locale fromName(QStringView name);
    // The language and territory of a QLocale; a QLocale with no territory gives
    // a locale with no country.
    static Locale fromQLocale(const QLocale& locale);

    const QString& languageCode() const { return languageCode_; }
    // Empty when the locale has no country.
    const QString& countryCode() const { return countryCode_; }
    bool hasCountry() const { return !countryCode_.isEmpty(); }

    // "pt_BR", or the bare language code without a country.
    QString name() const;
    // "pt-BR", or the bare language code without a country.
    QString toLanguageTag() const;
    // For formatting numbers and dates in the language of the texts.
    QLocale toQLocale() const;

    static QString canonicalLanguageCode(const QString& code);
    static QString canonicalCountryCode(const QString& code);

    friend bool operator==(const Locale&, const Locale&) = default;

private:
    QString languageCode_;
    QString countryCode_;
};

}  // namespace calvora
