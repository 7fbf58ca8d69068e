// Edge profile, mitered edge, appliance edge, corner and curve, and splash prices.
#include "data/models/pricing/corner_curve_price.h"
#include "data/models/pricing/edge_profile_price.h"
#include "data/models/pricing/splash_price.h"
#include "pricing_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::pricing_test;

namespace {

CornerCurvePriceRange range(double min, std::optional<double> max, double price, qint64 sortOrder) {
    CornerCurvePriceRange r;
    r.id = sortOrder;
    r.minSize = min;
    r.maxSize = max;
    r.priceEach = price;
    r.sortOrder = sortOrder;
    return r;
}

CornerCurvePriceType typeT() {
    CornerCurvePriceType type;
    type.id = QStringLiteral("cc");
    type.ranges = {range(0, 6, 50, 1), range(6, 12, 80, 2)};
    return type;
}

}  // namespace

TEST(EdgePrices, FixtureRecords) {
    const Json fixture = loadFixture("edge_prices.json");
    const EdgeProfilePrice profile = read<EdgeProfilePrice>(fixture["edge_profile"]);
    EXPECT_EQ(writtenAndReadAgain(profile), profile);
    EXPECT_EQ(profile.pricePerLinearFt, 12.5);
    EXPECT_EQ(profile.costPerLinearFt, 0.0);  // junk text reads 0 here
    EXPECT_EQ(profile.sortOrder, 2);
    EXPECT_EQ(profile.profileData.get()["radius"], 0.25);
    EXPECT_EQ(profile.toJson().size(), 23u);
    EXPECT_TRUE(recordToString(profile).startsWith(QStringLiteral("EdgeProfilePrice(id: ep-1, companyId: c-1, ")));

    const MiteredEdgePrice mitered = read<MiteredEdgePrice>(fixture["mitered_edge"]);
    EXPECT_EQ(writtenAndReadAgain(mitered), mitered);
    EXPECT_EQ(mitered.id, QStringLiteral("42"));
    EXPECT_EQ(mitered.companyId, QStringLiteral("null"));
    EXPECT_EQ(mitered.taxRateId, QStringLiteral("9"));
    EXPECT_FALSE(mitered.costPerLinearFt.has_value());  // junk text reads none here
    EXPECT_FALSE(mitered.materialPricePerSqft.has_value());
    EXPECT_EQ(mitered.toJson()["mitered_type"], "waterfall");
    EXPECT_EQ(mitered.toJson()["pricing_mode"], "per_piece");
    EXPECT_EQ(mitered.toJson().size(), 23u);

    const ApplianceEdgePrice appliance = read<ApplianceEdgePrice>(fixture["appliance_edge"]);
    EXPECT_EQ(writtenAndReadAgain(appliance), appliance);
    EXPECT_EQ(appliance.pricePerLinearFt, 18.0);
    EXPECT_EQ(appliance.toJson().size(), 14u);
}

TEST(EdgePrices, DefaultsAndReadingRules) {
    const EdgeProfilePrice profile = read<EdgeProfilePrice>(json(R"({"id": "e", "company_id": "c", "name": "Eased"})"));
    EXPECT_EQ(profile.pricePerLinearFt + profile.flatRate, 0.0);
    EXPECT_FALSE(profile.costPerLinearFt.has_value());
    EXPECT_TRUE(profile.allowDiscount && profile.isActive);
    EXPECT_FALSE(profile.hideOnQuote || profile.editablePriceOnQuote || profile.isDefault || profile.isSystem);
    EXPECT_EQ(profile.sortOrder, 0);
    EXPECT_FALSE(profile.createdAt || profile.updatedAt);

    for (const auto& [value, expected] : {std::pair{R"("12.5")", 12.5}, std::pair{R"(" 7 ")", 7.0},
                                          std::pair{R"("n/a")", 0.0}, std::pair{"true", 0.0}, std::pair{"null", 0.0}}) {
        Json j = json(R"({"id": "e", "company_id": "c", "name": "Eased"})");
        j["price_per_linear_ft"] = json(value);
        EXPECT_EQ(read<EdgeProfilePrice>(j).pricePerLinearFt, expected) << value;
    }
    for (const char* bad : {R"({"id": "e", "company_id": "c", "name": "E", "sort_order": "1"})",
                            R"({"id": "e", "company_id": "c", "name": "E", "is_active": 1})",
                            R"({"id": "e", "company_id": "c", "name": "E", "is_active": "true"})",
                            R"({"id": 5, "company_id": "c", "name": "E"})",
                            R"({"id": "e", "company_id": "c", "name": "E", "profile_data": [1]})",
                            R"({"id": "e", "company_id": "c", "name": "E", "created_at": "2024-02-30"})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return EdgeProfilePrice::fromJson(input); });
    }

    const MiteredEdgePrice plain = read<MiteredEdgePrice>(json(R"({"name": "M", "pricing_mode": "per_yard"})"));
    EXPECT_EQ(plain.miteredType, MiteredType::edge);
    EXPECT_EQ(plain.pricingMode, MiteredPricingMode::perLinearFt);
    EXPECT_TRUE(plain.useSameMaterial);
    const Json badType = json(R"({"name": "M", "mitered_type": "corner"})");
    EXPECT_EQ(failure([&] { return MiteredEdgePrice::fromJson(badType); }).message(),
              QStringLiteral("`corner` is not one of the supported values: edge, waterfall"));
}

TEST(EdgePrices, MiteredPricingKinds) {
    struct Case {
        MiteredType type;
        MiteredPricingMode mode;
        bool perPiece;
        bool perPieceSqft;
        double total;
    };
    const Case cases[] = {
        {MiteredType::waterfall, MiteredPricingMode::perPiece, false, false, 17},
        {MiteredType::edge, MiteredPricingMode::perPiece, true, false, 0},
        {MiteredType::edge, MiteredPricingMode::perSqft, false, true, 0},
        {MiteredType::waterfall, MiteredPricingMode::perSqft, false, false, 17},
        {MiteredType::edge, MiteredPricingMode::perLinearFt, false, false, 17},
    };
    for (const auto& c : cases) {
        MiteredEdgePrice price;
        price.miteredType = c.type;
        price.pricingMode = c.mode;
        price.cutPricePerLinearFt = 10;
        price.installationPricePerLinearFt = 5;
        price.fabricationPricePerLinearFt = 2;
        price.waterfallInstallationChargeEach = 150;
        EXPECT_EQ(price.isPricedPerPiece(), c.perPiece);
        EXPECT_EQ(price.isPricedPerPieceSqft(), c.perPieceSqft);
        EXPECT_EQ(price.isPricedByPiece(), c.perPiece || c.perPieceSqft);
        EXPECT_EQ(price.totalPricePerLinearFt(), c.total);
    }
}

TEST(EdgePrices, MaterialOverrides) {
    EdgeProfilePrice profile;
    profile.costPerLinearFt = 4.0;
    profile.materialOverrides = json(R"({"m1": {"cost_per_linear_ft": "7"}, "m2": {"cost_per_linear_ft": null},
                                         "m3": "text", "m4": {"cost_per_linear_ft": "n/a"},
                                         "m5": {"cost_per_linear_ft": 5.5}, "m6": {"cost_per_linear_ft": false}})");
    // An override that is not a number (nor a text spelling one) leaves the own value.
    const std::pair<std::optional<QString>, std::optional<double>> cases[] = {
        {QStringLiteral("m1"), 7.0}, {QStringLiteral("m2"), 4.0}, {QStringLiteral("m3"), 4.0},
        {QStringLiteral("m4"), 4.0}, {QStringLiteral("m5"), 5.5}, {QStringLiteral("m6"), 4.0},
        {QStringLiteral("m9"), 4.0}, {std::nullopt, 4.0},
    };
    for (const auto& [material, expected] : cases)
        EXPECT_EQ(profile.costForMaterial(material), expected);

    const MiteredEdgePrice mitered = read<MiteredEdgePrice>(loadFixture("edge_prices.json")["mitered_edge"]);
    EXPECT_EQ(mitered.pricePerPieceForMaterial(QStringLiteral("m1")), 80.0) << "\"abc\" is no price";
    EXPECT_EQ(mitered.pricePerPieceForMaterial(QStringLiteral("m2")), 80.0);
    EXPECT_EQ(mitered.costForMaterial(QStringLiteral("m1")), 3.0);
    EXPECT_FALSE(mitered.costForMaterial(QStringLiteral("m2")).has_value());
}

TEST(CornerCurvePrices, FixtureAndDefaults) {
    const Json fixture = loadFixture("corner_splash_prices.json");
    const CornerCurvePriceType type = read<CornerCurvePriceType>(fixture["corner_curve"]);
    EXPECT_EQ(writtenAndReadAgain(type), type);
    ASSERT_EQ(type.ranges.size(), 2);
    EXPECT_EQ(type.ranges[1].id, 2);
    EXPECT_EQ(type.ranges[1].minSize, 6.0);
    EXPECT_EQ(type.toJson().size(), 19u);
    EXPECT_EQ(type.toJson()["ranges"][0].size(), 7u);
    EXPECT_TRUE(recordToString(type.ranges[0])
                    .startsWith(QStringLiteral("CornerCurvePriceRange(id: 1, cornerCurvePriceTypeId: cc-1, ")));

    const CornerCurvePriceType plain =
        read<CornerCurvePriceType>(json(R"({"id": "c", "company_id": "c", "name": "n"})"));
    EXPECT_TRUE(plain.ranges.isEmpty());
    EXPECT_EQ(plain.curveType, CurveType::outsideRadius);
    EXPECT_EQ(plain.pricingMethod, CurvePricingMethod::sizeRange);
    const CornerCurvePriceRange r =
        read<CornerCurvePriceRange>(json(R"({"id": 7.0, "corner_curve_price_type_id": "c", "max_size": "wide"})"));
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.minSize, 0.0);
    EXPECT_FALSE(r.maxSize.has_value());
    for (const char* bad :
         {R"({"id": "c", "company_id": "c", "name": "n", "ranges": {"a": 1}})",
          R"({"id": "c", "company_id": "c", "name": "n", "ranges": [{"corner_curve_price_type_id": "c"}]})",
          R"({"id": "c", "company_id": "c", "name": "n", "curve_type": "square"})",
          R"({"id": "c", "company_id": "c", "name": "n", "pricing_method": "per_piece"})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return CornerCurvePriceType::fromJson(input); });
    }
}

TEST(CornerCurvePrices, PriceForSize) {
    struct Case {
        bool swapped;
        const char* material;
        double size;
        double expected;
    };
    const Case cases[] = {
        {false, nullptr, 4, 50}, {false, nullptr, 6, 50}, {false, nullptr, 13, 80}, {false, nullptr, 0, 50},
        {true, nullptr, 6, 80},  {true, nullptr, 13, 50}, {false, "m1", 6, 85},     {false, "m1", 20, 85},
        {false, "m1", 3, 55},    {false, "m2", 6, 50},    {false, "m3", 6, 50},     {false, "m4", 2, 0},
        {false, "m5", 6, 50},
    };
    for (const auto& c : cases) {
        CornerCurvePriceType type = typeT();
        if (c.swapped)
            type.ranges = {range(0, 6, 50, 2), range(6, 12, 80, 1)};
        type.materialOverrides = json(R"({
            "m1": {"ranges": [{"min_size": 0, "max_size": 6, "price_each": 55}, {"min_size": 6, "max_size": 12, "price_each": 85}]},
            "m3": {"ranges": []},
            "m4": {"ranges": [{"max_size": 6, "price_each": null}]},
            "m5": "not an object"})");
        const std::optional<QString> material =
            c.material ? std::optional<QString>(QString::fromLatin1(c.material)) : std::nullopt;
        EXPECT_EQ(type.getPriceForSize(material, c.size, 0), c.expected)
            << (c.material ? c.material : "-") << " size " << c.size << (c.swapped ? " swapped" : "");
    }

    CornerCurvePriceType empty;
    EXPECT_EQ(empty.getPriceForSize(std::nullopt, 5, 1), 0.0);
    CornerCurvePriceType flat;
    flat.pricingMethod = CurvePricingMethod::flatRate;
    EXPECT_EQ(flat.getPriceForSize(QStringLiteral("m1"), 5, 1), 0.0);
    flat.flatRatePrice = 120;
    EXPECT_EQ(flat.getPriceForSize(QStringLiteral("m1"), 99, 7), 120.0);
    CornerCurvePriceType linear;
    linear.pricingMethod = CurvePricingMethod::linear;
    EXPECT_EQ(linear.getPriceForSize(std::nullopt, 5, 1.5), 0.0);
    linear.pricePerLinearUnit = 30;
    EXPECT_EQ(linear.getPriceForSize(std::nullopt, 5, 1.5), 45.0);
}

TEST(CornerCurvePrices, MalformedMaterialTableFails) {
    const char* tables[] = {
        R"({"m1": {"ranges": "wide"}})",
        R"({"m1": {"ranges": [5]}})",
        R"({"m1": {"ranges": [{"min_size": "0", "price_each": 10}]}})",
        R"({"m1": {"ranges": [{"min_size": 0, "max_size": 6, "price_each": "10"}]}})",
    };
    for (const char* table : tables) {
        CornerCurvePriceType type = typeT();
        type.materialOverrides = json(table);
        EXPECT_EQ(failure([&] { return type.getPriceForSize(QStringLiteral("m1"), 1, 0); }).kind(),
                  JsonReadError::Kind::Type)
            << table;
        // Other materials are not affected.
        EXPECT_EQ(type.getPriceForSize(QStringLiteral("m2"), 1, 0), 50.0);
    }
}

TEST(SplashPrices, FixtureAndRules) {
    const SplashPrice splash = read<SplashPrice>(loadFixture("corner_splash_prices.json")["splash"]);
    EXPECT_EQ(writtenAndReadAgain(splash), splash);
    EXPECT_EQ(splash.pricingMode, SplashPricingMode::flat);
    EXPECT_EQ(splash.toJson()["pricing_mode"], "fixed_flat");
    EXPECT_EQ(splash.height, 4.0);
    EXPECT_EQ(splash.materialPriceMultiplier, 1.15);
    EXPECT_EQ(splash.toJson().size(), 18u);
    EXPECT_TRUE(recordToString(splash).contains(QStringLiteral("pricingMode: SplashPricingMode.flat")));

    const SplashPrice plain =
        read<SplashPrice>(json(R"({"id": "s", "company_id": "c", "name": "n", "height": "four"})"));
    EXPECT_EQ(plain.pricingMode, SplashPricingMode::materialPrice);
    EXPECT_EQ(plain.materialPriceMultiplier, 1.0);
    EXPECT_FALSE(plain.height.has_value());
    EXPECT_EQ(
        read<SplashPrice>(json(R"({"id": "s", "company_id": "c", "name": "n", "material_price_multiplier": "x"})"))
            .materialPriceMultiplier,
        0.0);
    const Json badMode = json(R"({"id": "s", "company_id": "c", "name": "n", "pricing_mode": "flat"})");
    EXPECT_EQ(failure([&] { return SplashPrice::fromJson(badMode); }).message(),
              QStringLiteral("`flat` is not one of the supported values: material_price, fixed_per_sqft, "
                             "fixed_per_linear_ft, fixed_flat"));
}
