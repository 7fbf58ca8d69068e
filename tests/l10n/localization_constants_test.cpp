#include "l10n/localization_constants.h"

#include <gtest/gtest.h>

using namespace calvora;

TEST(LocalizationConstants, LocaleFromAppLocaleCode) {
    EXPECT_EQ(LocalizationConstants::getLocaleFromAppLocale(u"pt-BR"), Locale("pt", "BR"));
    EXPECT_EQ(LocalizationConstants::getLocaleFromAppLocale(u"it-IT"), Locale("it", "IT"));
    const Locale bare = LocalizationConstants::getLocaleFromAppLocale(u"es");
    EXPECT_EQ(bare.languageCode(), u"es");
    EXPECT_FALSE(bare.hasCountry());
    EXPECT_EQ(LocalizationConstants::getLocaleFromAppLocale(u"en-US-x"), Locale("en", "US"));
}

TEST(LocalizationConstants, DefaultCountryPrefersAKnownCountryThenTheLanguage) {
    const struct {
        Locale locale;
        const char* expected;
    } cases[] = {
        {Locale("en"), "US"},        {Locale("pt", "PT"), "PT"}, {Locale("fr"), "FR"}, {Locale("ja"), "US"},
        {Locale("pt"), "BR"},        {Locale("es"), "ES"},       {Locale("de"), "DE"}, {Locale("it"), "IT"},
        {Locale("es", "mx"), "MX"},   // upper-cased before the check
        {Locale("pt", "ZZ"), "BR"},   // not a country: falls back to the language
        {Locale("it", "419"), "IT"},  // a region, not a country
        {Locale("fr", "ZR"), "CD"},   // withdrawn code read as its current one
        {Locale("xx", "QQ"), "US"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationConstants::getDefaultCountryCode(c.locale), QString::fromLatin1(c.expected))
            << c.locale.name().toStdString();
    }
}

TEST(LocalizationConstants, DefaultCurrencyByCountry) {
    const struct {
        const char16_t* country;
        const char* expected;
    } cases[] = {
        {u"US", "USD"}, {u"CA", "CAD"}, {u"AU", "AUD"}, {u"GB", "GBP"}, {u"BR", "BRL"}, {u"PT", "EUR"},
        {u"ES", "EUR"}, {u"FR", "EUR"}, {u"DE", "EUR"}, {u"IT", "EUR"}, {u"MX", "MXN"}, {u"AR", "ARS"},
        {u"CL", "CLP"}, {u"CO", "COP"}, {u"JP", "USD"}, {u"", "USD"},   {u"br", "USD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationConstants::getDefaultCurrency(QStringView(c.country)), QString::fromLatin1(c.expected))
            << QString::fromUtf16(c.country).toStdString();
    }
    EXPECT_EQ(LocalizationConstants::defaultCurrencyByCountry().size(), 14u);
    EXPECT_EQ(LocalizationConstants::defaultCountryByLanguage().size(), 6u);
}

TEST(LocalizationConstants, KnownCountryCodes) {
    for (const char16_t* code : {u"US", u"BR", u"PT", u"JP", u"XK", u"CD", u"NZ"}) {
        EXPECT_TRUE(LocalizationConstants::isKnownCountryCode(code)) << QString::fromUtf16(code).toStdString();
    }
    for (const char16_t* code : {u"", u"U", u"us", u"USA", u"ZZ", u"001", u"1A"}) {
        EXPECT_FALSE(LocalizationConstants::isKnownCountryCode(code)) << QString::fromUtf16(code).toStdString();
    }
}
