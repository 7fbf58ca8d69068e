// Pricing settings with their measurement rounding and slab sizes, and tax rates with
// their percentage text.
#include "data/models/pricing/pricing_settings.h"
#include "data/models/pricing/tax_rate.h"
#include "pricing_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::pricing_test;

namespace {

PricingSettings roundingBy(double step, bool up) {
    PricingSettings settings;
    settings.roundMeasurementsTo = step;
    settings.roundMeasurementsUp = up;
    return settings;
}

}  // namespace

TEST(PricingSettingsRecord, DefaultsAndFixture) {
    const Json emptyObject = Json::object();
    EXPECT_EQ(failure([&] { return PricingSettings::fromJson(emptyObject); }).path(), QStringLiteral("id"));

    const PricingSettings defaults = read<PricingSettings>(json(R"({"id": "s", "company_id": "c"})"));
    EXPECT_EQ(defaults.defaultUnit, QStringLiteral("inches"));
    EXPECT_EQ(defaults.currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(defaults.currencySymbol, QStringLiteral("$"));
    EXPECT_EQ(defaults.quoteExpirationDays, 30);
    EXPECT_EQ(defaults.roundPricesTo, 0.01);
    EXPECT_EQ(defaults.roundMeasurementsTo, 0.0);
    EXPECT_EQ(defaults.defaultSlabLength, 126.0);
    EXPECT_EQ(defaults.defaultSlabWidth, 63.0);
    EXPECT_TRUE(defaults.chargeWaterfallMiteredBothSides && defaults.showNarrowStripToggle);
    EXPECT_EQ(defaults.depositWorkflowMode, QStringLiteral("flexible"));
    EXPECT_FALSE(defaults.taxInclusive || defaults.roundMeasurementsUp || defaults.chargeOffcutWaste ||
                 defaults.quoteSlabLinesAsArea || defaults.enforceDepositBeforeOrder);
    EXPECT_TRUE(defaults.paymentTermsOptions.isEmpty() && defaults.defaultCutoutTypes.isEmpty());
    EXPECT_EQ(defaults.toJson().size(), 41u);
    EXPECT_TRUE(recordToString(defaults).startsWith(
        QStringLiteral("PricingSettings(id: s, companyId: c, defaultUnit: inches, currencyCode: USD")));

    const PricingSettings settings = read<PricingSettings>(loadFixture("pricing_settings.json"));
    EXPECT_EQ(writtenAndReadAgain(settings), settings);
    EXPECT_EQ(settings.quoteExpirationDays, 14);
    EXPECT_EQ(settings.roundPricesTo, 0.05);
    EXPECT_EQ(settings.paymentTermsOptions, (QList<QString>{"Net 30", "15", "null", "true"}));
    EXPECT_EQ(settings.defaultCutoutTypes.keys(), (QList<QString>{"sink", "faucet"}));
    EXPECT_EQ(settings.defaultCutoutTypes.value(QStringLiteral("faucet")), QStringLiteral("3"));
    EXPECT_TRUE(settings.isMetric());
    EXPECT_TRUE(settings.sellsStoneBySlab());
    EXPECT_NEAR(settings.defaultSlabLengthIn(), 125.98, 0.005);
    EXPECT_NEAR(settings.defaultSlabWidthIn(), 62.99, 0.005);
    EXPECT_EQ(settings.toJson()["measurement_unit"], "cm");
    EXPECT_EQ(settings.toJson()["currency"], "EUR");
}

TEST(PricingSettingsRecord, ReadingRules) {
    const auto with = [](const char* key, const char* value) {
        Json j = json(R"({"id": "s", "company_id": "c"})");
        j[key] = json(value);
        return j;
    };
    EXPECT_EQ(read<PricingSettings>(with("round_prices_to", R"("abc")")).roundPricesTo, 0.0);
    EXPECT_EQ(read<PricingSettings>(with("round_prices_to", "null")).roundPricesTo, 0.01);
    EXPECT_EQ(read<PricingSettings>(with("round_prices_to", "[1]")).roundPricesTo, 0.0);
    EXPECT_FALSE(
        read<PricingSettings>(with("default_deposit_percentage", R"("x")")).defaultDepositPercentage.has_value());
    EXPECT_TRUE(read<PricingSettings>(with("payment_terms_options", R"("Net 30")")).paymentTermsOptions.isEmpty());
    EXPECT_TRUE(read<PricingSettings>(with("default_cutout_types", R"(["sink"])")).defaultCutoutTypes.isEmpty());
    for (const auto& [key, value] : {std::pair{"quote_expiration_days", R"("14")"}, std::pair{"tax_inclusive", "1"},
                                     std::pair{"measurement_unit", "2"}, std::pair{"created_at", R"("monday")"}}) {
        SCOPED_TRACE(key);
        const Json input = with(key, value);
        EXPECT_EQ(failure([&] { return PricingSettings::fromJson(input); }).path(), QString::fromLatin1(key));
    }
}

TEST(PricingSettingsRecord, MeasurementRounding) {
    struct Case {
        double step;
        bool up;
        double value;
        double expected;
    };
    const Case cases[] = {
        {0.0, false, 12.345, 12.345},
        {-1.0, true, 12.345, 12.345},
        {0.1, true, 12.31, 12.4},
        {0.1, true, 12.3, 12.3},
        {0.1, true, 0.30000000000000004, 0.3},
        {1.0, true, 12.000000001, 12.0},
        {1.0, true, 12.00000001, 13.0},
        {0.1, false, 12.25, 12.3},
        {0.01, false, 37.125, 37.13},
        {1.0, false, 12.5, 13.0},
        {1.0, false, 12.49, 12.0},
        {0.5, true, 25.5, 25.5},
        {0.5, true, 25.6, 26.0},
        {1.0, false, -2.5, -3.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundingBy(c.step, c.up).roundMeasurement(c.value), c.expected)
            << "step " << c.step << (c.up ? " up " : " nearest ") << c.value;
    }
}

TEST(PricingSettingsRecord, UnitsAndSlabSizes) {
    PricingSettings settings;
    for (const auto& [unit, metric] :
         {std::pair{"cm", true}, std::pair{"mm", true}, std::pair{"CM", false}, std::pair{"inches", false}}) {
        settings.defaultUnit = QString::fromLatin1(unit);
        EXPECT_EQ(settings.isMetric(), metric) << unit;
    }
    settings.defaultUnit = QStringLiteral("mm");
    settings.defaultSlabLength = 3200;
    settings.defaultSlabWidth = 1600;
    EXPECT_NEAR(settings.defaultSlabLengthIn(), 125.98, 0.005);
    settings.defaultUnit = QStringLiteral("feet");
    EXPECT_EQ(settings.defaultSlabWidthIn(), 1600.0);
    EXPECT_FALSE(PricingSettings().sellsStoneBySlab());
}

TEST(TaxRates, RecordAndPercentText) {
    const TaxRate rate =
        read<TaxRate>(json(R"({"id": "t", "company_id": "c", "name": "State", "tax_percentage": "7.5"})"));
    EXPECT_TRUE(rate.isActive);
    EXPECT_EQ(rate.taxPercentage, 7.5);
    EXPECT_EQ(rate.formattedTax(), QStringLiteral("7.5%"));
    EXPECT_EQ(writtenAndReadAgain(rate), rate);
    EXPECT_EQ(rate.toJson().size(), 10u);
    const Json badSequence = json(R"({"id": "t", "company_id": "c", "name": "State", "sequence": "1"})");
    EXPECT_EQ(failure([&] { return TaxRate::fromJson(badSequence); }).path(), QStringLiteral("sequence"));

    const std::pair<double, const char*> cases[] = {
        {8.25, "8.25"}, {7, "7"},       {6.125, "6.125"}, {8.123456, "8.1235"}, {0, "0"},
        {0.00004, "0"}, {-0.5, "-0.5"}, {6.0, "6"},       {10, "10"},           {100.5, "100.5"},
    };
    for (const auto& [percent, text] : cases)
        EXPECT_EQ(formatTaxPercent(percent), QString::fromLatin1(text)) << percent;
}
