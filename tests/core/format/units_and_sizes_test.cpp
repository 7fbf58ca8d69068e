#include "core/format/area_price_format.h"
#include "core/format/localized_formatting.h"
#include "core/format/measurement_unit.h"
#include "core/format/measurement_unit_resolver.h"
#include "core/format/slab_size_format.h"
#include "core/format/thickness_format.h"
#include "core/format/unit_converter.h"
#include "format_test_records.h"

#include <gtest/gtest.h>

#include <limits>

namespace calvora {
namespace {

constexpr double kUnitNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnitInfinity = std::numeric_limits<double>::infinity();

LocalizedFormatting formatsFor(const char* language, const char* country) {
    return LocalizedFormatting{AppLocalizations(Locale(QString::fromLatin1(language), QString::fromLatin1(country)))};
}

TEST(Units, ConversionsUseTheFixedFactors) {
    EXPECT_DOUBLE_EQ(UnitConverter::fromInches(MeasurementUnit::metric, 10), 25.4);
    EXPECT_DOUBLE_EQ(UnitConverter::fromInches(MeasurementUnit::imperial, 10), 10);
    EXPECT_DOUBLE_EQ(UnitConverter::toInches(MeasurementUnit::metric, 100), 39.3701);
    EXPECT_DOUBLE_EQ(UnitConverter::toInches(MeasurementUnit::imperial, 100), 100);
    EXPECT_DOUBLE_EQ(UnitConverter::fromSquareFeet(MeasurementUnit::metric, 100), 9.2903);
    EXPECT_DOUBLE_EQ(UnitConverter::fromSquareFeet(MeasurementUnit::imperial, 100), 100);
    EXPECT_DOUBLE_EQ(UnitConverter::fromInches(MeasurementUnit::metric, -4), -10.16);
    EXPECT_EQ(MeasurementUnit::fromCode(u"imperial"), MeasurementUnit::imperial);
    EXPECT_EQ(MeasurementUnit::fromCode(u"Imperial"), MeasurementUnit::metric);
    EXPECT_EQ(MeasurementUnit(MeasurementUnit::imperial).code(), "imperial");
}

TEST(Units, LengthDimensionAndAreaTexts) {
    struct UnitTextCase {
        QString actual;
        const char* expected;
    };
    const UnitTextCase cases[] = {
        {UnitConverter::formatLength(36, MeasurementUnit::imperial), "36.0 in"},
        {UnitConverter::formatLength(36, MeasurementUnit::metric), "91.4 cm"},
        {UnitConverter::formatLength(0, MeasurementUnit::metric), "0.0 cm"},
        {UnitConverter::formatLength(-1, MeasurementUnit::metric), "-2.5 cm"},
        {UnitConverter::formatLength(25.75, MeasurementUnit::imperial), "25.8 in"},
        {UnitConverter::formatLength(kUnitNaN, MeasurementUnit::metric), "NaN cm"},
        {UnitConverter::formatDimensions(MeasurementUnit::metric, 63, 120), "160 x 305 cm"},
        {UnitConverter::formatDimensions(MeasurementUnit::imperial, 63, 120), "63 x 120 in"},
        {UnitConverter::formatDimensions(MeasurementUnit::imperial, 62.5, 119.49), "63 x 119 in"},
        {UnitConverter::formatArea(MeasurementUnit::metric, 100), "9.29 m\u00B2"},
        {UnitConverter::formatArea(MeasurementUnit::metric, 100, 0), "9 m\u00B2"},
        {UnitConverter::formatArea(MeasurementUnit::imperial, 100), "100.00 ft\u00B2"},
        {UnitConverter::formatArea(MeasurementUnit::imperial, 52.5, 1), "52.5 ft\u00B2"},
        {UnitConverter::formatArea(MeasurementUnit::imperial, 0.005), "0.01 ft\u00B2"},
        {UnitConverter::formatArea(MeasurementUnit::metric, kUnitInfinity), "Infinity m\u00B2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

TEST(Units, UnitWordsInTheFourLanguages) {
    struct WordsCase {
        const char* language;
        const char* country;
        const char* linearPrice;  // imperial, symbol "$", 12.5
        const char* suffix;       // imperial
        const char* perLinearMetric;
        const char* perLinearImperial;
        const char* perAreaMetric;
        const char* perAreaImperial;
    };
    const WordsCase cases[] = {
        {"en", "US", "$12.50/lft", "lft", "per linear m", "per linear ft", "per m²", "per sq ft"},
        {"pt", "BR", "$\u00A012,50/pé", "pé", "por metro linear", "por pé linear", "por m²", "por pé²"},
        {"es", "ES", "12,50\u00A0$/pie", "pie", "por metro lineal", "por pie lineal", "por m²", "por pie²"},
        {"it", "IT", "12,50\u00A0$/piede", "lft", "per m lineare", "per linear ft", "per m²", "per sq ft"},
        {"fr", "FR", "12,50\u00A0$/lft", "lft", "per linear m", "per linear ft", "per m²", "per sq ft"},
    };
    const QString dollar = QStringLiteral("$");
    for (const auto& c : cases) {
        const LocalizedFormatting formats = formatsFor(c.language, c.country);
        EXPECT_EQ(formats.formatLinearPrice(dollar, false, 12.5), QString::fromUtf8(c.linearPrice)) << c.language;
        EXPECT_EQ(formats.linearUnitSuffix(false), QString::fromUtf8(c.suffix)) << c.language;
        EXPECT_EQ(formats.linearUnitSuffix(true), "m") << c.language;
        EXPECT_EQ(formats.unitPerLinear(true), QString::fromUtf8(c.perLinearMetric)) << c.language;
        EXPECT_EQ(formats.unitPerLinear(false), QString::fromUtf8(c.perLinearImperial)) << c.language;
        EXPECT_EQ(formats.unitPerArea(true), QString::fromUtf8(c.perAreaMetric)) << c.language;
        EXPECT_EQ(formats.unitPerArea(false), QString::fromUtf8(c.perAreaImperial)) << c.language;
    }
    // The metric linear price keeps the amount: it is not converted.
    EXPECT_EQ(formatsFor("en", "US").formatLinearPrice(dollar, true, 12.5), "$12.50/m");
}

TEST(Units, Heights) {
    const LocalizedFormatting formats = formatsFor("en", "US");
    EXPECT_EQ(formats.formatHeight(true, 4), "10.2 cm");
    EXPECT_EQ(formats.formatHeight(false, 4.4), "4\"");
    EXPECT_EQ(formats.formatHeight(false, 4.5), "5\"");
    EXPECT_EQ(formats.formatHeight(false, -4.5), "-5\"");
    EXPECT_EQ(formats.formatHeight(true, 0), "0.0 cm");
    EXPECT_EQ(formats.formatHeight(false, kUnitNaN), "NaN\"");
    EXPECT_EQ(formats.formatHeight(true, kUnitInfinity), "Infinity cm");
}

TEST(Units, TypedPricesBecomeStoredPrices) {
    EXPECT_DOUBLE_EQ(linearPriceToFt(true, 100), 30.48);
    EXPECT_DOUBLE_EQ(linearPriceToFt(true, 82.021), 25.0);
    EXPECT_DOUBLE_EQ(linearPriceToFt(true, 82.02), 24.9997);
    EXPECT_DOUBLE_EQ(linearPriceToFt(false, 82.02), 82.02);
    EXPECT_DOUBLE_EQ(areaPriceToSqft(true, 100), 9.2903);
    EXPECT_DOUBLE_EQ(areaPriceToSqft(true, -100), -9.2903);
    EXPECT_DOUBLE_EQ(areaPriceToSqft(false, 100), 100);
    EXPECT_DOUBLE_EQ(areaPriceToSqft(true, 0), 0);
}

TEST(Units, EdgeProfilePriceLabels) {
    const AppLocalizations english(Locale(QStringLiteral("en"), QStringLiteral("US")));
    const AppLocalizations portuguese(Locale(QStringLiteral("pt"), QStringLiteral("BR")));
    const AppLocalizations italian(Locale(QStringLiteral("it"), QStringLiteral("IT")));
    EXPECT_EQ(edgeProfileLinearPriceLabel(nullptr, english, 25), "$25.00/lft");

    format_test::PricingSettingsRecord metric;
    metric.currencySymbol = QStringLiteral("R$");
    metric.metricUnits = true;
    // 25 per foot is 82.02 per metre.
    EXPECT_EQ(edgeProfileLinearPriceLabel(&metric, portuguese, 25), "R$\u00A082,02/m");

    format_test::PricingSettingsRecord imperial;
    imperial.currencySymbol = QStringLiteral("\u20AC");
    EXPECT_EQ(edgeProfileLinearPriceLabel(&imperial, italian, 25), "25,00\u00A0\u20AC/lft");
    EXPECT_EQ(edgeProfileLinearPriceLabel(&imperial, portuguese, 25), "\u20AC\u00A025,00/pé");
}

TEST(Sizes, SlabSizes) {
    struct SlabTextCase {
        const char* text;
        bool metric;
        std::optional<double> inches;
    };
    const SlabTextCase typed[] = {
        {"160", true, 62.99},     {" 63,5 ", false, 63.5},      {"63.456", false, 63.46},         {"0", true, 0.0},
        {"", true, std::nullopt}, {"abc", false, std::nullopt}, {"1,234.5", false, std::nullopt},
    };
    for (const auto& c : typed) {
        const auto result = slabToInches(QString::fromLatin1(c.text), c.metric);
        ASSERT_EQ(result.has_value(), c.inches.has_value()) << c.text;
        if (result) {
            EXPECT_DOUBLE_EQ(*result, *c.inches) << c.text;
        }
    }

    EXPECT_EQ(slabFieldValue(63.0, true), "160");
    EXPECT_EQ(slabFieldValue(63.4, false), "63");
    EXPECT_EQ(slabFieldValue(120.0, true), "305");
    EXPECT_EQ(slabFieldValue(0.0, true), "");
    EXPECT_EQ(slabFieldValue(-5.0, false), "");
    EXPECT_EQ(slabFieldValue(std::nullopt, true), "");
    EXPECT_EQ(slabFieldValue(kUnitNaN, true), "");
    EXPECT_EQ(slabFieldValue(kUnitInfinity, false), "");
}

TEST(Sizes, Thicknesses) {
    struct ThicknessCase {
        std::optional<double> centimetres;
        const char* label;
        const char* fieldCm;
        const char* fieldMm;
    };
    const ThicknessCase cases[] = {
        {1.2, "12mm", "1.2", "12"},
        {2.0, "2cm", "2", "20"},
        {3.0, "3cm", "3", "30"},
        {0.6, "6mm", "0.6", "6"},
        {1.5, "15mm", "1.5", "15"},
        {2.5, "2.5cm", "2.5", "25"},
        {10.0, "10cm", "10", "100"},
        {1.25, "12.5mm", "1.25", "12.5"},
        {1.999, "19.99mm", "2", "19.99"},
        {0.0, "", "", ""},
        {-1.0, "", "", ""},
        {std::nullopt, "", "", ""},
        {kUnitNaN, "", "", ""},
        {kUnitInfinity, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thicknessLabelCm(c.centimetres), QString::fromLatin1(c.label)) << c.label;
        EXPECT_EQ(thicknessFieldValue(c.centimetres, false), QString::fromLatin1(c.fieldCm)) << c.label;
        EXPECT_EQ(thicknessFieldValue(c.centimetres, true), QString::fromLatin1(c.fieldMm)) << c.label;
    }

    EXPECT_EQ(thicknessToCm(QStringLiteral("20"), true), 2.0);
    EXPECT_EQ(thicknessToCm(QStringLiteral(" 1,5 "), false), 1.5);
    EXPECT_EQ(thicknessToCm(QStringLiteral("x"), true), std::nullopt);
    EXPECT_EQ(thicknessToCm(QString(), false), std::nullopt);

    EXPECT_EQ(trimmedDecimal(1.2), "1.2");
    EXPECT_EQ(trimmedDecimal(12.5), "12.5");
    EXPECT_EQ(trimmedDecimal(100), "100");
    EXPECT_EQ(trimmedDecimal(10.05), "10.05");
}

TEST(Sizes, MillimetreBrandsAndMissingSpecifications) {
    EXPECT_TRUE(brandSellsInMm(QStringLiteral("porcelain")));
    EXPECT_TRUE(brandSellsInMm(QStringLiteral("ultra_compact")));
    EXPECT_FALSE(brandSellsInMm(QStringLiteral("Porcelain")));
    EXPECT_FALSE(brandSellsInMm(QStringLiteral("quartz")));

    struct SpecsCase {
        const char* name;
        QStringList specifications;
        QStringList missing;
    };
    const SpecsCase cases[] = {
        {"Calacatta Gold 2cm", {"2cm", "Polished"}, {"Polished"}},
        {"Calacatta Gold 12cm", {"2cm"}, {"2cm"}},
        {"CALACATTA POLISHED", {"polished", " Honed "}, {" Honed "}},
        {"Marble (2cm)", {"2cm", "", "  "}, {}},
        {"Slab c++ edge", {"C++", "edges"}, {"edges"}},
        {"3/4\" slab", {"3/4\""}, {}},
        {"", {"2cm"}, {"2cm"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(specsMissingFromName(QString::fromUtf8(c.name), c.specifications), c.missing) << c.name;
}

TEST(Sizes, MeasurementUnitOfAPiece) {
    EXPECT_EQ(MeasurementUnitResolver::inferFromCountry(QStringLiteral("  united states ")), "imperial");
    EXPECT_EQ(MeasurementUnitResolver::inferFromCountry(QStringLiteral("usa")), "imperial");
    EXPECT_EQ(MeasurementUnitResolver::inferFromCountry(QStringLiteral("mm")), "imperial");
    EXPECT_EQ(MeasurementUnitResolver::inferFromCountry(QStringLiteral("Canada")), "metric");
    EXPECT_EQ(MeasurementUnitResolver::inferFromCountry(QStringLiteral("   ")), "metric");
    EXPECT_EQ(MeasurementUnitResolver::inferFromCountry(QString()), "metric");
    EXPECT_EQ(MeasurementUnitResolver::inferFromCountry(std::nullopt), "metric");

    using Company = format_test::PieceCompanyRecord;
    const Company metricInUs{QStringLiteral("metric"), QStringLiteral("US")};
    const Company unknownInUs{QStringLiteral("feet"), QStringLiteral("US")};
    const Company unknownInBrazil{std::nullopt, QStringLiteral("BR")};
    const Company nothing{};
    EXPECT_EQ(MeasurementUnitResolver::sellerUnit(&metricInUs), "metric");
    EXPECT_EQ(MeasurementUnitResolver::sellerUnit(&unknownInUs), "imperial");
    EXPECT_EQ(MeasurementUnitResolver::sellerUnit(&unknownInBrazil), "metric");
    EXPECT_EQ(MeasurementUnitResolver::sellerUnit(&nothing), "metric");
    EXPECT_EQ(MeasurementUnitResolver::sellerUnit(nullptr), "metric");

    const Locale unitedStates(QStringLiteral("en"), QStringLiteral("US"));
    const Locale germany(QStringLiteral("de"), QStringLiteral("DE"));
    format_test::UserSettingsRecord settings;
    settings.measurementUnit = QStringLiteral("metric");
    EXPECT_EQ(MeasurementUnitResolver::viewerUnit(&settings, unitedStates), "metric");
    // A unit that is neither name falls back to the device's locale.
    settings.measurementUnit = QStringLiteral("cm");
    EXPECT_EQ(MeasurementUnitResolver::viewerUnit(&settings, unitedStates), "imperial");
    EXPECT_EQ(MeasurementUnitResolver::viewerUnit(&settings, germany), "metric");
    EXPECT_EQ(MeasurementUnitResolver::viewerUnit(nullptr, Locale(QStringLiteral("en"))), "imperial");
    EXPECT_EQ(MeasurementUnitResolver::viewerUnit(nullptr, Locale(QStringLiteral("pt"))), "metric");
    EXPECT_EQ(MeasurementUnitResolver::viewerUnit(nullptr, Locale(QStringLiteral("my"), QStringLiteral("MM"))),
              "imperial");
    EXPECT_EQ(MeasurementUnitResolver::viewerUnit(nullptr, Locale(QStringLiteral("fr"))), "metric");

    settings.measurementUnit = QStringLiteral("imperial");
    EXPECT_EQ(MeasurementUnitResolver::resolve(&metricInUs, PieceDimensionUnitSource::seller, &settings), "metric");
    EXPECT_EQ(MeasurementUnitResolver::resolve(&metricInUs, PieceDimensionUnitSource::viewer, &settings), "imperial");
}

}  // namespace
}  // namespace calvora
