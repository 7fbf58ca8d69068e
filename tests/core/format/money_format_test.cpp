#include "core/format/app_currency.h"
#include "core/format/app_locale.h"
#include "core/format/currency_formatter.h"
#include "core/format/localized_formatting.h"
#include "format_test_records.h"

#include <gtest/gtest.h>

#include <limits>

namespace calvora {
namespace {

constexpr double kMoneyNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMoneyInfinity = std::numeric_limits<double>::infinity();

const Locale kEnUs(QStringLiteral("en"), QStringLiteral("US"));
const Locale kPtBr(QStringLiteral("pt"), QStringLiteral("BR"));
const Locale kEsEs(QStringLiteral("es"), QStringLiteral("ES"));
const Locale kItIt(QStringLiteral("it"), QStringLiteral("IT"));

// Texts are written with "_" for a no-break space, which CLDR puts between symbol
// and number in Portuguese, Spanish and Italian.
QString withNoBreakSpaces(const char* text) {
    return QString::fromUtf8(text).replace(u'_', QChar(0x00A0));
}

struct MoneyCase {
    double amount;
    const char* en;
    const char* pt;
    const char* es;
    const char* it;
};

TEST(Money, MoneyInTheFourLanguages) {
    const MoneyCase cases[] = {
        {1234.5, "$1,234.50", "$_1.234,50", "1234,50_$", "1.234,50_$"},
        {12345.678, "$12,345.68", "$_12.345,68", "12.345,68_$", "12.345,68_$"},
        {1234567.891, "$1,234,567.89", "$_1.234.567,89", "1.234.567,89_$", "1.234.567,89_$"},
        {0.0, "$0.00", "$_0,00", "0,00_$", "0,00_$"},
        {999.995, "$1,000.00", "$_1.000,00", "1000,00_$", "1.000,00_$"},
        {2.675, "$2.68", "$_2,68", "2,68_$", "2,68_$"},
        {1.005, "$1.01", "$_1,01", "1,01_$", "1,01_$"},
        {-1234.5, "-$1,234.50", "-$_1.234,50", "-1234,50_$", "-1.234,50_$"},
        {-2.675, "-$2.68", "-$_2,68", "-2,68_$", "-2,68_$"},
        {-0.004, "$0.00", "$_0,00", "0,00_$", "0,00_$"},
        {kMoneyNaN, "NaN", "NaN", "NaN", "NaN"},
        {kMoneyInfinity, "$\u221E", "$_\u221E", "\u221E_$", "\u221E_$"},
        {-kMoneyInfinity, "-$\u221E", "-$_\u221E", "-\u221E_$", "-\u221E_$"},
    };
    const LocalizedFormatting en{AppLocalizations(kEnUs)};
    const LocalizedFormatting pt{AppLocalizations(kPtBr)};
    const LocalizedFormatting es{AppLocalizations(kEsEs)};
    const LocalizedFormatting it{AppLocalizations(kItIt)};
    const QString dollar = QStringLiteral("$");
    for (const auto& c : cases) {
        EXPECT_EQ(en.money(dollar, c.amount), withNoBreakSpaces(c.en)) << c.amount;
        EXPECT_EQ(pt.money(dollar, c.amount), withNoBreakSpaces(c.pt)) << c.amount;
        EXPECT_EQ(es.money(dollar, c.amount), withNoBreakSpaces(c.es)) << c.amount;
        EXPECT_EQ(it.money(dollar, c.amount), withNoBreakSpaces(c.it)) << c.amount;
    }
}

TEST(Money, MoneyUsesTheGivenSymbolAndTheLanguageOfOtherRegions) {
    const LocalizedFormatting pt{AppLocalizations(kPtBr)};
    EXPECT_EQ(pt.money(QStringLiteral("R$"), 10), withNoBreakSpaces("R$_10,00"));
    const LocalizedFormatting en{AppLocalizations(kEnUs)};
    EXPECT_EQ(en.money(QString(), 10), "10.00");
    // A locale without a country is written as its language's main country.
    const LocalizedFormatting bareItalian{AppLocalizations(Locale(QStringLiteral("it")))};
    EXPECT_EQ(bareItalian.money(QStringLiteral("\u20AC"), 1234.5), withNoBreakSpaces("1.234,50_\u20AC"));
}

struct CurrencyCase {
    AppCurrency currency;
    Locale locale;
    double amount;
    std::optional<int> decimals;
    const char* expected;
};

TEST(Money, CurrencyFormatterWritesTheCurrencyAsItsCountryDoesInTheUsersLanguage) {
    const CurrencyCase cases[] = {
        {AppCurrency::usd, kEnUs, 1234.5, {}, "$1,234.50"},
        {AppCurrency::brl, kPtBr, 1234.5, {}, "R$_1.234,50"},
        {AppCurrency::eur, kEsEs, 1234.5, {}, "1234,50_\u20AC"},
        {AppCurrency::eur, kItIt, 1234.5, {}, "1.234,50_\u20AC"},
        // English with pounds: the British form.
        {AppCurrency::gbp, kEnUs, 1234.5, {}, "\u00A31,234.50"},
        // No Portuguese data for the United States: the Brazilian pattern.
        {AppCurrency::usd, kPtBr, 1234.5, {}, "$_1.234,50"},
        // No Italian data for the United States either.
        {AppCurrency::usd, kItIt, 1234.5, {}, "1.234,50_$"},
        // The euro has no home country: the user's own locale.
        {AppCurrency::eur, kEnUs, 1234.5, {}, "\u20AC1,234.50"},
        {AppCurrency::eur, kPtBr, -1234.5, {}, "-\u20AC_1.234,50"},
        // Spanish with Mexican pesos: Mexico writes a decimal point.
        {AppCurrency::mxn, kEsEs, 1234.5, {}, "$1,234.50"},
        // Chilean pesos have no decimals.
        {AppCurrency::clp, kEsEs, 1234567.5, {}, "$1.234.568"},
        {AppCurrency::usd, kEnUs, 1234.5, 0, "$1,235"},
        {AppCurrency::usd, kEnUs, 2.675, {}, "$2.68"},
        {AppCurrency::clp, kEsEs, 10.0, 2, "$10,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CurrencyFormatter::format(c.currency, c.locale, c.amount, c.decimals), withNoBreakSpaces(c.expected))
            << c.currency.code().toStdString() << " " << c.locale.name().toStdString() << " " << c.amount;
    }
}

TEST(Money, PerUnitFormsTakeTwoDecimalsAndTheirSuffix) {
    EXPECT_EQ(CurrencyFormatter::formatPerSquareFoot(AppCurrency::usd, kEnUs, 12.5), "$12.50/ft\u00B2");
    EXPECT_EQ(CurrencyFormatter::formatPerSquareMeter(AppCurrency::eur, kItIt, 134.549),
              withNoBreakSpaces("134,55_\u20AC/m\u00B2"));
    EXPECT_EQ(CurrencyFormatter::formatPerArea(AppCurrency::usd, kEnUs, QStringLiteral("metric"), 3), "$3.00/m\u00B2");
    EXPECT_EQ(CurrencyFormatter::formatPerArea(AppCurrency::usd, kEnUs, QStringLiteral("imperial"), 3),
              "$3.00/ft\u00B2");
    EXPECT_EQ(CurrencyFormatter::formatPerArea(AppCurrency::usd, kEnUs, QStringLiteral("Metric"), 3), "$3.00/ft\u00B2");
    // Even a currency without decimals shows two per unit.
    EXPECT_EQ(CurrencyFormatter::formatPerUnit(AppCurrency::clp, kEsEs, QStringLiteral("/lft"), 5), "$5,00/lft");
    const CurrencyFormatContext context(AppCurrency::brl, kPtBr);
    EXPECT_EQ(context.formatPerUnit(QStringLiteral("/m"), 7), withNoBreakSpaces("R$_7,00/m"));
    EXPECT_EQ(context.format(7.5, 0), withNoBreakSpaces("R$_8"));
}

TEST(Money, FormatWithCodeUsesExactlyTheGivenLocale) {
    EXPECT_EQ(CurrencyFormatter::formatWithCode(QStringLiteral("GBP"), kPtBr, 5), withNoBreakSpaces("\u00A3_5,00"));
    EXPECT_EQ(CurrencyFormatter::formatWithCode(QStringLiteral("BRL"), kItIt, 10), withNoBreakSpaces("10,00_R$"));
    // Beyond the supported ten: the code is the symbol, with the currency's decimals.
    EXPECT_EQ(CurrencyFormatter::formatWithCode(QStringLiteral("JPY"), kEnUs, 1234.5), "JPY1,235");
    EXPECT_EQ(CurrencyFormatter::formatWithCode(QStringLiteral("CHF"), kEnUs, 3), "CHF3.00");
    EXPECT_EQ(CurrencyFormatter::formatWithCode(QString(), kEnUs, 3), "3.00");
}

TEST(Money, ResolveReadsCurrencyAndLocaleFromTheSettings) {
    format_test::UserSettingsRecord settings;
    settings.currency = QStringLiteral("EUR");
    settings.locale = QStringLiteral("pt-BR");
    const auto resolved = CurrencyFormatter::resolve(kEnUs, &settings);
    EXPECT_EQ(resolved.currency(), AppCurrency::eur);
    EXPECT_EQ(resolved.locale(), kPtBr);
    EXPECT_EQ(CurrencyFormatter::formatFromSettings(kEnUs, &settings, 1234.5), withNoBreakSpaces("\u20AC_1.234,50"));

    // Codes are compared exactly: a lower-case code is unknown and means dollars.
    settings.currency = QStringLiteral("eur");
    settings.locale = QStringLiteral("pt_PT");
    const auto lowerCase = CurrencyFormatter::resolve(kEnUs, &settings);
    EXPECT_EQ(lowerCase.currency(), AppCurrency::usd);
    EXPECT_EQ(lowerCase.locale(), kPtBr);

    const auto none = CurrencyFormatter::resolve(kItIt);
    EXPECT_EQ(none, CurrencyFormatContext(AppCurrency::usd, kItIt));
    EXPECT_EQ(CurrencyFormatter::formatFromSettings(kItIt, nullptr, 2), withNoBreakSpaces("2,00_$"));
}

TEST(Money, CompactFormsPerLanguage) {
    struct CompactCase {
        AppCurrency currency;
        Locale locale;
        double amount;
        const char* expected;
    };
    const CompactCase cases[] = {
        {AppCurrency::usd, kEnUs, 1200, "$1.2K"},
        {AppCurrency::usd, kEnUs, 1234567, "$1.23M"},
        {AppCurrency::usd, kEnUs, 999999, "$1M"},
        {AppCurrency::usd, kEnUs, 999499, "$999K"},
        {AppCurrency::usd, kEnUs, 2.5e9, "$2.5B"},
        {AppCurrency::usd, kEnUs, 12.5, "$12.5"},
        {AppCurrency::usd, kEnUs, 0, "$0"},
        {AppCurrency::usd, kEnUs, -1500, "-$1.5K"},
        {AppCurrency::brl, kPtBr, 1200, "R$_1,2_mil"},
        {AppCurrency::brl, kPtBr, 3400000, "R$_3,4_mi"},
        {AppCurrency::eur, kEsEs, 1200, "1,2_mil_\u20AC"},
        {AppCurrency::eur, kEsEs, 2500000, "2,5_M\u20AC"},
        {AppCurrency::eur, kEsEs, 1.5e9, "1500_M\u20AC"},
        {AppCurrency::eur, kItIt, 1234, "1.234_\u20AC"},
        {AppCurrency::eur, kItIt, 2500000, "2,5_Mln_\u20AC"},
        {AppCurrency::usd, kEnUs, kMoneyNaN, "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CurrencyFormatter::formatCompact(c.currency, c.locale, c.amount), withNoBreakSpaces(c.expected))
            << c.locale.name().toStdString() << " " << c.amount;
    }
}

TEST(Money, CurrencyAndLocaleCodes) {
    EXPECT_EQ(AppCurrency::fromCode(u"EUR"), AppCurrency::eur);
    EXPECT_EQ(AppCurrency::fromCode(u"eur"), AppCurrency::usd);
    EXPECT_EQ(AppCurrency::fromCode(u""), AppCurrency::usd);
    EXPECT_EQ(AppCurrency(AppCurrency::aud).code(), "AUD");

    struct LocaleCase {
        const char16_t* text;
        AppLocale expected;
    };
    const LocaleCase cases[] = {
        {u"it-IT", AppLocale::itIT}, {u"pt_PT", AppLocale::ptBR}, {u"fr-FR", AppLocale::enUS},
        {u"ES", AppLocale::esES},    {u"", AppLocale::enUS},      {u"en_GB", AppLocale::enUS},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLocale::fromCode(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(AppLocale(AppLocale::ptBR).code(), "pt-BR");
}

}  // namespace
}  // namespace calvora
