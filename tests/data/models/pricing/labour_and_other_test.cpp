// Fabrication and installation prices with their overrides and mileage, the combined
// configuration, other price items, service prices and the icon table.
#include "data/models/pricing/fabrication_price.h"
#include "data/models/pricing/other_price_item.h"
#include "pricing_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::pricing_test;

TEST(LabourPrices, FixtureRecords) {
    const Json fixture = loadFixture("labour_prices.json");
    const FabricationPrice fab = read<FabricationPrice>(fixture["fabrication"]);
    EXPECT_EQ(writtenAndReadAgain(fab), fab);
    EXPECT_EQ(fab.priceListId, QStringLiteral("5"));
    EXPECT_EQ(fab.toJson().size(), 19u);

    const InstallationPrice install = read<InstallationPrice>(fixture["installation"]);
    EXPECT_EQ(writtenAndReadAgain(install), install);
    EXPECT_EQ(install.id, QStringLiteral("11"));
    EXPECT_EQ(install.companyId, QStringLiteral("1"));
    EXPECT_EQ(install.taxRateId, QStringLiteral("4"));
    EXPECT_FALSE(install.freeMiles.has_value());
    EXPECT_EQ(install.toJson().size(), 22u);

    const CombinedFabInstallConfig combined = read<CombinedFabInstallConfig>(fixture["combined"]);
    EXPECT_EQ(writtenAndReadAgain(combined), combined);
    EXPECT_EQ(combined.pricePerSqft, 25.5);
    EXPECT_TRUE(recordToString(combined).startsWith(QStringLiteral("CombinedFabInstallConfig(enabled: true, ")));
}

TEST(LabourPrices, DefaultsAndReadingRules) {
    const FabricationPrice fab = read<FabricationPrice>(json(R"({"id": "f", "company_id": "c", "name": "Fab"})"));
    EXPECT_EQ(fab.pricePerSqft, 0.0);
    EXPECT_FALSE(fab.costPerSqft || fab.markupPercentage || fab.minCharge || fab.priceListId);
    EXPECT_TRUE(fab.allowDiscount && fab.isActive);
    EXPECT_FALSE(fab.hideOnQuote || fab.editablePriceOnQuote || fab.isDefault);
    EXPECT_EQ(fab.sortOrder, 0);

    EXPECT_EQ(read<InstallationPrice>(json(R"({"name": "I"})")).companyId, QStringLiteral("null"));
    EXPECT_EQ(read<InstallationPrice>(json(R"({"name": "I", "price_per_sqft": "x"})")).pricePerSqft, 0.0);
    for (const char* bad : {R"({"id": 5, "company_id": "c", "name": "F"})",
                            R"({"id": "f", "company_id": "c", "name": "F", "tax_rate_id": 4})",
                            R"({"id": "f", "company_id": "c", "name": "F", "is_default": "true"})",
                            R"({"id": "f", "company_id": "c"})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return FabricationPrice::fromJson(input); });
    }

    const CombinedFabInstallConfig combined = read<CombinedFabInstallConfig>(Json::object());
    EXPECT_FALSE(combined.enabled || combined.hideOnQuote || combined.editablePriceOnQuote);
    EXPECT_FALSE(combined.name || combined.taxRateId);
    EXPECT_TRUE(combined.isActive && combined.allowDiscount);
    EXPECT_EQ(combined.pricePerSqft, 0.0);
}

TEST(LabourPrices, MaterialOverrides) {
    const FabricationPrice fab = read<FabricationPrice>(loadFixture("labour_prices.json")["fabrication"]);
    EXPECT_EQ(fab.getPriceForMaterial(QStringLiteral("m1")), 18.0);
    EXPECT_EQ(fab.getPriceForMaterial(QStringLiteral("m2")), 15.0);
    EXPECT_EQ(fab.getPriceForMaterial(std::nullopt), 15.0);
    EXPECT_FALSE(fab.costForMaterial(QStringLiteral("m1")).has_value());  // junk: none, not the own cost
    EXPECT_EQ(fab.costForMaterial(QStringLiteral("m2")), 9.0);
    EXPECT_EQ(fab.costForMaterial(std::nullopt), 9.0);

    InstallationPrice install;
    install.pricePerSqft = 10;
    install.costPerSqft = 6;
    install.materialOverrides = json(R"({"m1": {"price_per_sqft": true, "cost_per_sqft": "4"}, "m2": [1]})");
    EXPECT_EQ(install.getPriceForMaterial(QStringLiteral("m1")), 10.0) << "a flag is no price";
    EXPECT_EQ(install.costForMaterial(QStringLiteral("m1")), 4.0);
    EXPECT_EQ(install.getPriceForMaterial(QStringLiteral("m2")), 10.0);
}

TEST(LabourPrices, DistanceCharge) {
    struct Case {
        std::optional<double> freeMiles;
        std::optional<double> pricePerMile;
        double distance;
        double expected;
    };
    const Case cases[] = {
        {20, 2, 35, 30}, {20, 2, 20, 0},           {20, 2, 10, 0}, {20, std::nullopt, 35, 0},
        {20, 0, 35, 0},  {std::nullopt, 2, 5, 10}, {-5, 2, 0, 10},
    };
    for (const auto& c : cases) {
        InstallationPrice install;
        install.freeMiles = c.freeMiles;
        install.pricePerMile = c.pricePerMile;
        EXPECT_EQ(install.calculateDistanceCharge(c.distance), c.expected) << c.distance;
    }
}

TEST(OtherPriceItems, ItemsAndServicePrices) {
    const Json fixture = loadFixture("other_price_items.json");
    const OtherPriceItem item = read<OtherPriceItem>(fixture["other_item"]);
    EXPECT_EQ(writtenAndReadAgain(item), item);
    EXPECT_EQ(item.priceUnit, PriceUnit::flat);
    EXPECT_EQ(item.price, 150.0);
    EXPECT_EQ(item.unitCost, 0.0);  // junk text reads 0, not none
    EXPECT_EQ(item.sortOrder, 3);
    EXPECT_EQ(item.toJson().size(), 18u);

    const OtherPriceItem plain = read<OtherPriceItem>(json(R"({"id": "o", "company_id": "c", "name": "n"})"));
    EXPECT_EQ(plain.price, 0.0);
    EXPECT_FALSE(plain.unitCost.has_value());
    EXPECT_EQ(plain.priceUnit, PriceUnit::each);
    EXPECT_TRUE(plain.allowDiscount && plain.isActive);
    EXPECT_FALSE(plain.hideOnQuote || plain.editablePriceOnQuote || plain.autoAddToQuotes);
    EXPECT_EQ(read<OtherPriceItem>(json(R"({"id": "o", "company_id": "c", "name": "n", "price": "12.5"})")).price,
              12.5);
    for (const char* bad : {R"({"id": "o", "company_id": "c", "name": "n", "sort_order": "3"})",
                            R"({"id": "o", "company_id": "c", "name": "n", "price_unit": "day"})",
                            R"({"id": "o", "company_id": "c", "name": "n", "auto_add_to_quotes": 1})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return OtherPriceItem::fromJson(input); });
    }

    const ServicePrice service = read<ServicePrice>(fixture["service_price"]);
    EXPECT_EQ(writtenAndReadAgain(service), service);
    EXPECT_EQ(service.id, QStringLiteral("42"));
    EXPECT_EQ(service.category, ServiceCategory::cutout);
    EXPECT_EQ(service.cutoutType, CutoutType::faucet);
    EXPECT_EQ(service.unitPrice, 25.0);
    EXPECT_EQ(service.toJson().size(), 16u);

    const ServicePrice bare = read<ServicePrice>(json(R"({"name": "S"})"));
    EXPECT_FALSE(bare.id.has_value());
    EXPECT_TRUE(bare.toJson()["id"].is_null());
    EXPECT_EQ(bare.unit, PriceUnit::each);
    EXPECT_EQ(bare.toJson()["unit"], "each");
    EXPECT_TRUE(bare.toJson()["cutout_type"].is_null());
    const Json badUnit = json(R"({"name": "S", "unit": "day"})");
    EXPECT_EQ(failure([&] { return ServicePrice::fromJson(badUnit); }).message(),
              QStringLiteral("`day` is not one of the supported values: sqft, linear_ft, each, hour, flat"));
    const Json badCutout = json(R"({"name": "S", "cutout_type": "drain"})");
    EXPECT_EQ(failure([&] { return ServicePrice::fromJson(badCutout); }).kind(), JsonReadError::Kind::Argument);

    ServicePrice later = service;
    later.updatedAt = DateTime::utc(2024, 5, 1);
    EXPECT_NE(later, service);
    EXPECT_EQ(read<ServicePrice>(fixture["service_price"]), service);
    EXPECT_EQ(qHash(read<ServicePrice>(fixture["service_price"])), qHash(service));
}

TEST(OtherPriceItems, CategoryRule) {
    const std::pair<const char*, ServiceCategory> cases[] = {
        {R"("Cutout")", ServiceCategory::other},
        {"7", ServiceCategory::other},
        {R"("installation")", ServiceCategory::installation},
        {R"("edge")", ServiceCategory::edge},
        {R"("other")", ServiceCategory::other},
        {"null", ServiceCategory::other},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(categoryFromJson(json(value)), expected) << value;
    Json j = json(R"({"name": "S"})");
    EXPECT_EQ(read<ServicePrice>(j).toJson()["category"], "other");
    j["category"] = "Cutout";
    EXPECT_EQ(read<ServicePrice>(j).toJson()["category"], "other");
}

TEST(OtherPriceItems, IconLookup) {
    EXPECT_EQ(priceItemIconNames().size(), 103);
    EXPECT_EQ(priceItemIconNames().front(), QStringLiteral("construction"));
    EXPECT_EQ(priceItemIconNames().back(), QStringLiteral("warning"));
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {QStringLiteral("door_front"), "door_front_door"},
        {QStringLiteral("receipt"), "receipt_long"},
        {QStringLiteral("inventory"), "inventory_2"},
        {QStringLiteral("kitchen"), "kitchen"},
        {QStringLiteral("Kitchen"), "build"},
        {QString(), "build"},
        {std::nullopt, "build"},
        {QStringLiteral("inventory_2"), "build"},
    };
    for (const auto& [name, glyph] : cases) {
        const MaterialIcon icon = getIconFromName(name);
        EXPECT_EQ(icon.name, QString::fromLatin1(glyph));
        EXPECT_EQ(icon.style, MaterialIcon::Style::filled);
    }
}
