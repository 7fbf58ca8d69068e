// Material types, brands, suppliers, colours and price groups: JSON forms, tolerant
// numbers and flags, and the derived prices and names.
#include "data/models/pricing/material_type.h"
#include "pricing_test_support.h"

#include <gtest/gtest.h>

#include <limits>

using namespace calvora;
using namespace calvora::pricing_test;

namespace {

MaterialColor colorNamed(const char* name) {
    MaterialColor color;
    color.id = QStringLiteral("c");
    color.companyId = QStringLiteral("co");
    color.name = QString::fromUtf8(name);
    return color;
}

}  // namespace

TEST(MaterialCatalog, FixtureReadsWritesAndReadsAgainUnchanged) {
    const MaterialType type = read<MaterialType>(loadFixture("material_type.json"));
    const MaterialType again = writtenAndReadAgain(type);
    EXPECT_EQ(again, type);
    EXPECT_EQ(qHash(again), qHash(type));
    EXPECT_EQ(writeJson(again.toJson()), writeJson(type.toJson()));

    EXPECT_EQ(type.defaultPricePerSqft, 45.5);
    EXPECT_FALSE(type.markupPercentage.has_value());
    EXPECT_EQ(type.defaultSlabLength, 120.0);
    EXPECT_EQ(type.defaultSlabWidth, 63.0);
    EXPECT_EQ(type.sortOrder, 2);
    ASSERT_EQ(type.colors.size(), 1);
    EXPECT_EQ(type.colors[0].stockQuantity, 4);
    EXPECT_EQ(type.colors[0].pricingModel, PricingModel::perSqft);
    EXPECT_EQ(type.colors[0].shipping.get()["supplier_id"], "sup-1");
    ASSERT_EQ(type.priceGroups.size(), 1);
    EXPECT_EQ(type.priceGroups[0].priceModifier, 1.1);
    EXPECT_FALSE(type.priceGroups[0].cost.has_value());
    EXPECT_EQ(type.priceGroups[0].colorsCount, 12);

    const MaterialBrand& cosmos = type.brands[0];
    ASSERT_EQ(cosmos.suppliers.size(), 2);
    // The pivot's entries win over the outer object's.
    EXPECT_EQ(cosmos.suppliers[0].costPrice, 28.5);
    EXPECT_EQ(cosmos.suppliers[0].leadTimeDays, 10);
    EXPECT_TRUE(cosmos.suppliers[0].isPreferred);
    EXPECT_EQ(cosmos.suppliers[0].notes, QStringLiteral("pivot wins"));
    EXPECT_FALSE(cosmos.suppliers[1].isPreferred);
    EXPECT_EQ(cosmos.preferredSupplier()->id, QStringLiteral("sup-1"));
    EXPECT_TRUE(type.brands[1].isUngrouped());

    const Json written = type.toJson();
    EXPECT_EQ(written.size(), 21u);
    EXPECT_EQ(written["brands"][0]["suppliers"][0]["is_preferred"], true);
    EXPECT_FALSE(written["brands"][0]["suppliers"][0].contains("pivot"));
    EXPECT_TRUE(recordToString(type).startsWith(QStringLiteral("MaterialType(id: mt-granite, companyId: c-1")));
}

TEST(MaterialCatalog, MinimalTypeReadsWithDefaults) {
    const MaterialType type = read<MaterialType>(json(R"({"id": "t", "company_id": "c", "name": "Quartz"})"));
    EXPECT_EQ(type.defaultPricePerSqft, 0.0);
    EXPECT_EQ(type.defaultSlabLength, 126.0);
    EXPECT_EQ(type.defaultSlabWidth, 63.0);
    EXPECT_EQ(type.defaultThickness, 3.0);
    EXPECT_TRUE(type.isActive);
    EXPECT_FALSE(type.isDefault);
    EXPECT_EQ(type.sortOrder, 0);
    EXPECT_TRUE(type.colors.isEmpty() && type.priceGroups.isEmpty() && type.brands.isEmpty());
    EXPECT_EQ(type.colorsCount, 0);

    const MaterialBrand brand = read<MaterialBrand>(json(R"({"id": "b", "name": "B"})"));
    EXPECT_TRUE(brand.colors.isEmpty() && brand.suppliers.isEmpty());
    EXPECT_EQ(brand.colorsCount, 0);
    EXPECT_FALSE(brand.preferredSupplier().has_value());
}

TEST(MaterialCatalog, TolerantNumbersAndStrictFields) {
    const auto typeWith = [](const char* key, const char* value) {
        Json j = json(R"({"id": "t", "company_id": "c", "name": "Quartz"})");
        j[key] = json(value);
        return j;
    };
    EXPECT_EQ(read<MaterialType>(typeWith("default_slab_length", R"("abc")")).defaultSlabLength, 0.0);
    EXPECT_EQ(read<MaterialType>(typeWith("default_slab_length", R"("120")")).defaultSlabLength, 120.0);
    EXPECT_EQ(read<MaterialType>(typeWith("default_slab_length", "null")).defaultSlabLength, 126.0);
    EXPECT_FALSE(read<MaterialType>(typeWith("markup_percentage", R"("abc")")).markupPercentage.has_value());

    struct Bad {
        const char* key;
        const char* value;
        const char* path;
    };
    const Bad bad[] = {
        {"is_active", "1", "is_active"},
        {"is_active", R"("true")", "is_active"},
        {"sort_order", R"("2")", "sort_order"},
        {"name", "null", "name"},
        {"created_at", R"("2024-13-01")", "created_at"},
        {"colors", R"([{"id": "c", "company_id": "c", "name": "n", "is_active": 1}])", "colors[0].is_active"},
        {"colors", R"([{"id": "c", "company_id": "c", "name": "n", "pricing_model": "per_piece"}])",
         "colors[0].pricing_model"},
        {"price_groups", R"([{"id": "g"}])", "price_groups[0].name"},
        {"brands", R"([{"id": "b", "name": "n", "is_active": "true"}])", "brands[0].is_active"},
        {"brands", R"([{"id": "b", "name": "n", "suppliers": [{"id": "s"}]}])", "brands[0].suppliers[0].name"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const Json input = typeWith(c.key, c.value);
        EXPECT_EQ(failure([&] { return MaterialType::fromJson(input); }).path(), QString::fromLatin1(c.path));
    }
    const Json badModel = json(R"({"id": "c", "company_id": "c", "name": "n", "pricing_model": "per_piece"})");
    EXPECT_EQ(failure([&] { return MaterialColor::fromJson(badModel); }).message(),
              QStringLiteral("`per_piece` is not one of the supported values: per_sqft, per_slab"));
}

TEST(MaterialCatalog, SupplierPreferredFlagIsTolerant) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},      {R"("1")", true}, {R"("true")", true}, {R"("TRUE")", true}, {R"("True")", true},
        {"true", true},   {"0", false},     {R"("yes")", false}, {"2.5", false},      {"1.0", false},
        {"false", false}, {"[]", false},    {"-3", true},
    };
    for (const auto& [value, expected] : cases) {
        Json j = json(R"({"id": "s", "name": "S"})");
        j["is_preferred"] = json(value);
        EXPECT_EQ(read<BrandSupplier>(j).isPreferred, expected) << value;
    }
}

TEST(MaterialCatalog, EffectivePrice) {
    struct Case {
        std::optional<PricingModel> model;
        std::optional<double> pricePerSqft;
        std::optional<double> effective;
        double expected;
    };
    const Case cases[] = {
        {PricingModel::perSlab, std::nullopt, 55.0, 40.0},
        {PricingModel::perSlab, 50.0, 55.0, 50.0},
        {std::nullopt, std::nullopt, 55.0, 55.0},
        {PricingModel::perSqft, std::nullopt, 55.0, 55.0},
        {PricingModel::perSqft, std::nullopt, std::nullopt, 40.0},
    };
    for (const auto& c : cases) {
        MaterialColor color = colorNamed("x");
        color.pricingModel = c.model;
        color.pricePerSqft = c.pricePerSqft;
        color.effectivePrice = c.effective;
        EXPECT_EQ(color.getEffectivePrice(40.0), c.expected);
    }
}

TEST(MaterialCatalog, QuoteDisplayNames) {
    MaterialType granite;
    granite.name = QStringLiteral("Granite");
    MaterialBrand cosmos;
    cosmos.id = QStringLiteral("br-1");
    cosmos.name = QStringLiteral("Cosmos");
    granite.brands = {cosmos};

    MaterialColor snow = colorNamed("Snow White");
    EXPECT_EQ(granite.quoteDisplayNameFor(snow), QStringLiteral("Granite - Snow White"));
    snow.quoteDescription = QStringLiteral("  Custom wording  ");
    EXPECT_EQ(granite.quoteDisplayNameFor(snow), QStringLiteral("Custom wording"));
    snow.quoteDescription = QStringLiteral("   ");
    snow.brand = QStringLiteral(" granite ");
    EXPECT_EQ(granite.quoteDisplayNameFor(snow), QStringLiteral("Granite - Snow White"));
    snow.brand = QStringLiteral(" Levantina ");
    EXPECT_EQ(granite.quoteDisplayNameFor(snow), QStringLiteral("Granite - Levantina - Snow White"));

    MaterialColor galaxy = colorNamed("Black Galaxy");
    galaxy.materialId = QStringLiteral("  br-1 ");
    EXPECT_EQ(granite.brandNameFor(galaxy), QStringLiteral("Cosmos"));
    EXPECT_EQ(granite.quoteDisplayNameFor(galaxy), QStringLiteral("Granite - Cosmos - Black Galaxy"));
    galaxy.materialId = QStringLiteral("br-9");
    EXPECT_FALSE(granite.brandNameFor(galaxy).has_value());
    // The type name is used as given, untrimmed.
    EXPECT_EQ(galaxy.quoteDisplayName(QStringLiteral(" Quartz "), QStringLiteral("Caesar")),
              QStringLiteral(" Quartz  - Caesar - Black Galaxy"));
}

TEST(MaterialCatalog, QuoteDisplayNamesWithSpecs) {
    MaterialType granite;
    granite.name = QStringLiteral("Granite");
    granite.defaultThickness = 3;
    MaterialColor snow = colorNamed("Snow White");
    EXPECT_EQ(granite.quoteDisplayNameWithSpecsFor(snow, QStringLiteral("Polished")),
              QStringLiteral("Granite - Snow White (3CM, Polished)"));
    EXPECT_EQ(granite.quoteDisplayNameWithSpecsFor(snow, QString()), QStringLiteral("Granite - Snow White (3CM)"));
    snow.quoteDescription = QStringLiteral("Snow White 3cm");
    EXPECT_EQ(granite.quoteDisplayNameWithSpecsFor(snow, QStringLiteral("Polished")),
              QStringLiteral("Snow White 3cm (Polished)"));
    snow.quoteDescription = QStringLiteral("Snow White 3cm polished");
    EXPECT_EQ(granite.quoteDisplayNameWithSpecsFor(snow, QStringLiteral("Polished")),
              QStringLiteral("Snow White 3cm polished"));
    MaterialColor thin = colorNamed("Calacatta");
    thin.thickness = 1.2;
    EXPECT_EQ(granite.quoteDisplayNameWithSpecsFor(thin, QStringLiteral("Matte")),
              QStringLiteral("Granite - Calacatta (12MM, Matte)"));
}

TEST(MaterialCatalog, SlabDimensions) {
    struct Case {
        std::optional<double> length;
        std::optional<double> width;
        const char* expected;
    };
    const Case cases[] = {
        {126.0, 63.0, "126\" X 63\""},
        {126.5, 63.4, "127\" X 63\""},
        {126.0, std::nullopt, "Default"},
        {std::nullopt, 63.0, "Default"},
        {std::numeric_limits<double>::quiet_NaN(), 63.0, "Default"},
    };
    for (const auto& c : cases) {
        MaterialColor color = colorNamed("x");
        color.slabLength = c.length;
        color.slabWidth = c.width;
        EXPECT_EQ(color.slabDimensionsFormatted(), QString::fromLatin1(c.expected));
    }
}

TEST(MaterialCatalog, ListsOfAType) {
    const MaterialType type = read<MaterialType>(loadFixture("material_type.json"));
    const QList<MaterialColor> all = type.allColors();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].id, QStringLiteral("col-1"));
    EXPECT_EQ(all[1].id, QStringLiteral("col-2"));
    const QList<MaterialBrand> active = type.activeBrands();
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].id, QStringLiteral("br-1"));
}

TEST(MaterialCatalog, InventoryPieceLinkComparesByIdentity) {
    const Json input = json(R"({"id": "c", "company_id": "co", "name": "n",
                                "inventory_piece": {"id": "pc-1", "title": "Slab 12"}})");
    const MaterialColor a = read<MaterialColor>(input);
    const MaterialColor b = read<MaterialColor>(input);
    ASSERT_TRUE(a.inventoryPiece.has_value());
    EXPECT_EQ(a.inventoryPiece->title, QStringLiteral("Slab 12"));
    EXPECT_NE(a, b);  // read separately: two links
    const MaterialColor copy = a;
    EXPECT_EQ(copy, a);  // a copy shares its link
    EXPECT_EQ(qHash(copy), qHash(a));

    EXPECT_EQ(a.toJson()["inventory_piece"], json(R"({"id": "pc-1", "title": "Slab 12"})"));
    EXPECT_EQ(read<MaterialColor>(json(R"({"id": "c", "company_id": "co", "name": "n",
        "inventory_piece": {"id": "pc-1", "sku": "S1"}})"))
                  .toJson()["inventory_piece"],
              json(R"({"id": "pc-1", "title": "", "sku": "S1"})"));
    for (const char* notObject : {R"("pc-1")", "[1]", "5", "null"}) {
        Json j = json(R"({"id": "c", "company_id": "co", "name": "n"})");
        j["inventory_piece"] = json(notObject);
        const MaterialColor color = read<MaterialColor>(j);
        EXPECT_FALSE(color.inventoryPiece.has_value()) << notObject;
        EXPECT_TRUE(color.toJson()["inventory_piece"].is_null());
    }
    const Json noId = json(R"({"id": "c", "company_id": "co", "name": "n", "inventory_piece": {"title": "t"}})");
    EXPECT_EQ(failure([&] { return MaterialColor::fromJson(noId); }).path(), QStringLiteral("inventory_piece.id"));
}
