// Cutout price types with their size tiers, shortcuts, linked pieces, per-material
// overrides and the company default of a category.
#include "data/models/pricing/cutout_price.h"
#include "pricing_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::pricing_test;

namespace {

CutoutPriceSize tier(qint64 sortOrder, double minWidth, std::optional<double> maxWidth, double minLength,
                     std::optional<double> maxLength, double price) {
    CutoutPriceSize size;
    size.id = sortOrder;
    size.sortOrder = sortOrder;
    size.minWidth = minWidth;
    size.maxWidth = maxWidth;
    size.minLength = minLength;
    size.maxLength = maxLength;
    size.priceEach = price;
    return size;
}

CutoutPriceType typeNamed(const char* name, CutoutCategory category, bool active = true) {
    CutoutPriceType type;
    type.id = QString::fromLatin1(name);
    type.name = QString::fromLatin1(name);
    type.cutoutCategory = category;
    type.isActive = active;
    return type;
}

}  // namespace

TEST(CutoutPrices, FixtureReadsWritesAndReadsAgainUnchanged) {
    const CutoutPriceType type = read<CutoutPriceType>(loadFixture("cutout_price_type.json"));
    // The default mark of a linked piece comes from the link record, which the writer
    // leaves out: it does not survive a round trip.
    CutoutPriceType withoutMarks = type;
    withoutMarks.inventoryPiece->isDefault = false;
    for (auto& piece : withoutMarks.inventoryPieces)
        piece.isDefault = false;
    EXPECT_NE(withoutMarks, type);
    EXPECT_EQ(writtenAndReadAgain(type), withoutMarks);
    EXPECT_EQ(type.priceEach, 250.0);
    EXPECT_EQ(type.defaultFaucetHoles, 3);
    ASSERT_TRUE(type.inventoryPiece.has_value());
    EXPECT_TRUE(type.inventoryPiece->isDefault);
    ASSERT_EQ(type.inventoryPieces.size(), 2);
    EXPECT_TRUE(type.inventoryPieces[0].isDefault);
    EXPECT_EQ(type.inventoryPieces[0].stockQuantity, 3);
    EXPECT_FALSE(type.inventoryPieces[1].isDefault);
    EXPECT_EQ(type.inventoryPieces[1].itemType, QStringLiteral("stone"));
    EXPECT_EQ(type.inventoryPieces[1].stockQuantity, 1);
    ASSERT_EQ(type.sizes.size(), 2);
    EXPECT_EQ(type.sizes[1].id, 1);
    EXPECT_EQ(type.sizes[1].maxLength, 20.0);
    ASSERT_EQ(type.shortcuts.size(), 1);
    EXPECT_EQ(type.shortcuts[0].fullName(), QStringLiteral("Kohler K-3821 - 32in single"));
    ASSERT_TRUE(type.shortcuts[0].cutoutType.has_value());
    EXPECT_EQ(type.shortcuts[0].cutoutType->cutoutCategory, CutoutCategory::sink);

    const Json written = type.toJson();
    EXPECT_EQ(written.size(), 35u);
    EXPECT_EQ(written["shortcuts"][0].size(), 18u);
    EXPECT_EQ(written["sizes"][0].size(), 9u);
    EXPECT_EQ(written["inventory_pieces"][0].size(), 8u);
    EXPECT_FALSE(written["inventory_pieces"][0].contains("pivot"));
    EXPECT_FALSE(written["inventory_pieces"][0].contains("is_default"));
    EXPECT_EQ(written["cutout_category"], "sink");
    EXPECT_TRUE(recordToString(type.inventoryPieces[0]).endsWith(QStringLiteral("isDefault: true)")));
}

TEST(CutoutPrices, ReadingRules) {
    const auto typeWith = [](const char* key, const char* value) {
        Json j = json(R"({"id": "t", "company_id": "c", "name": "Sink"})");
        j[key] = json(value);
        return j;
    };
    EXPECT_EQ(read<CutoutPriceType>(json(R"({"id": "t", "company_id": "c", "name": "Sink"})")).cutoutCategory,
              CutoutCategory::sink);
    EXPECT_TRUE(read<CutoutPriceType>(typeWith("sizes", "null")).sizes.isEmpty());
    const Json drain = typeWith("cutout_category", R"("drain")");
    EXPECT_EQ(failure([&] { return CutoutPriceType::fromJson(drain); }).message(),
              QStringLiteral("`drain` is not one of the supported values: sink, cooktop, faucet, outlet, custom"));
    struct Bad {
        const char* key;
        const char* value;
        const char* path;
    };
    const Bad bad[] = {
        {"material_overrides", "[]", "material_overrides"},
        {"sizes", R"([{"id": "5", "cutout_price_type_id": "t"}])", "sizes[0].id"},
        {"sizes", R"([{"cutout_price_type_id": "t"}])", "sizes[0].id"},
        {"sizes", R"({"id": 5})", "sizes"},
        {"inventory_pieces", R"([{"id": "p", "price": "10"}])", "inventory_pieces[0].price"},
        {"shortcuts", R"([{"id": "s", "company_id": "c", "cutout_price_type_id": "t", "name": "n", "is_active": 1}])",
         "shortcuts[0].is_active"},
        {"default_bowl_count", R"("1")", "default_bowl_count"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const Json input = typeWith(c.key, c.value);
        EXPECT_EQ(failure([&] { return CutoutPriceType::fromJson(input); }).path(), QString::fromLatin1(c.path));
    }
    EXPECT_EQ(read<CutoutPriceSize>(json(R"({"id": 5.0, "cutout_price_type_id": "t"})")).id, 5);
}

TEST(CutoutPrices, PivotDefaultFlag) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"is_default": "1"})", true},
        {R"({"is_default": 1})", true},
        {R"({"is_default": 1.0})", true},
        {R"({"is_default": true})", true},
        {R"({"is_default": "true"})", false},
        {R"({"is_default": 2})", false},
        {R"({})", false},
        {R"("1")", false},
        {"[1]", false},
    };
    for (const auto& [pivot, expected] : cases)
        EXPECT_EQ(isDefaultFromPivot(json(pivot)), expected) << pivot;
    EXPECT_FALSE(read<CutoutInventoryPiece>(json(R"({"id": "p"})")).isDefault);
    EXPECT_FALSE(read<CutoutInventoryPiece>(json(R"({"id": "p", "pivot": null})")).isDefault);
}

TEST(CutoutPrices, PriceForDimensions) {
    CutoutPriceType type = typeNamed("Sink", CutoutCategory::sink);
    type.priceEach = 75;
    const CutoutPriceSize small = tier(1, 0, 20, 0, 20, 100);
    const CutoutPriceSize large = tier(2, 20, std::nullopt, 20, std::nullopt, 150);
    type.sizes = {small, large};
    EXPECT_EQ(type.getPriceForDimensions(20, 10), 75.0);  // size pricing off
    type.useSizePricing = true;

    struct Case {
        double width;
        double length;
        double expected;
    };
    const Case cases[] = {
        {20, 10, 100}, {25, 25, 150}, {25, 10, 150}, {0, 0, 100}, {20, 20, 100}, {20.01, 20, 150},
    };
    for (const QList<CutoutPriceSize>& order :
         {QList<CutoutPriceSize>{small, large}, QList<CutoutPriceSize>{large, small}}) {
        type.sizes = order;
        for (const auto& c : cases)
            EXPECT_EQ(type.getPriceForDimensions(c.width, c.length), c.expected) << c.width << " x " << c.length;
    }
    // Equal sort orders keep their stored order.
    CutoutPriceSize first = tier(1, 0, std::nullopt, 0, std::nullopt, 10);
    CutoutPriceSize second = tier(1, 0, std::nullopt, 0, std::nullopt, 20);
    type.sizes = {first, second};
    EXPECT_EQ(type.getPriceForDimensions(5, 5), 10.0);
    type.sizes = {second, first};
    EXPECT_EQ(type.getPriceForDimensions(5, 5), 20.0);
    EXPECT_EQ(type.sortedSizes()[0].priceEach, 20.0);
    type.sizes.clear();
    EXPECT_EQ(type.getPriceForDimensions(5, 5), 75.0);
}

TEST(CutoutPrices, MaterialOverrides) {
    const CutoutPriceType type = read<CutoutPriceType>(loadFixture("cutout_price_type.json"));
    struct Case {
        std::optional<QString> material;
        std::optional<double> price;
        std::optional<double> cost;
    };
    const Case cases[] = {
        {QStringLiteral("mt-quartz"), 300.0, 90.0},          // "cost_each" null: the own cost
        {QStringLiteral("mt-marble"), std::nullopt, 120.0},  // "abc" is no override, not a free cutout
        {QStringLiteral("mt-odd"), std::nullopt, 90.0},
        {QStringLiteral("mt-none"), std::nullopt, 90.0},
        {std::nullopt, std::nullopt, 90.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(type.priceForMaterialType(c.material), c.price);
        EXPECT_EQ(type.costForMaterialType(c.material), c.cost);
    }
    CutoutPriceType linear = type;
    linear.priceUnit = QStringLiteral("linear_ft");
    EXPECT_FALSE(linear.priceForMaterialType(QStringLiteral("mt-quartz")).has_value());
    EXPECT_EQ(linear.costForMaterialType(QStringLiteral("mt-marble")), 120.0);
}

TEST(CutoutPrices, CategoryDefault) {
    const QList<CutoutPriceType> types = {
        typeNamed("Drop-in", CutoutCategory::sink),
        typeNamed("Cooktop", CutoutCategory::cooktop),
        typeNamed("undermount", CutoutCategory::sink, false),
        typeNamed("UNDERMOUNT", CutoutCategory::sink),
        typeNamed("Farm", CutoutCategory::sink),
    };
    const auto pick = [&](CutoutCategory category, const OrderedMap<QString, QString>& defaults) {
        const auto found = defaultCutoutTypeFor(types, category, defaults);
        return found ? found->name : QStringLiteral("<none>");
    };
    const OrderedMap<QString, QString> undermount{{QStringLiteral("sink"), QStringLiteral(" Undermount ")}};
    EXPECT_EQ(pick(CutoutCategory::sink, undermount), QStringLiteral("UNDERMOUNT"));
    const OrderedMap<QString, QString> unknown{{QStringLiteral("sink"), QStringLiteral("Vessel")}};
    EXPECT_EQ(pick(CutoutCategory::sink, unknown), QStringLiteral("Drop-in"));
    EXPECT_EQ(pick(CutoutCategory::sink, {}), QStringLiteral("Drop-in"));
    EXPECT_EQ(pick(CutoutCategory::cooktop, undermount), QStringLiteral("Cooktop"));
    EXPECT_EQ(pick(CutoutCategory::faucet, undermount), QStringLiteral("<none>"));
}

TEST(CutoutPrices, ShortcutFullName) {
    CutoutShortcut shortcut;
    shortcut.name = QStringLiteral("Single bowl");
    EXPECT_EQ(shortcut.fullName(), QStringLiteral("Single bowl"));
    shortcut.model = QStringLiteral("K-1");
    EXPECT_EQ(shortcut.fullName(), QStringLiteral("Single bowl"));
    shortcut.brand = QStringLiteral("Kohler");
    EXPECT_EQ(shortcut.fullName(), QStringLiteral("Kohler K-1 - Single bowl"));
    shortcut.model.reset();
    EXPECT_EQ(shortcut.fullName(), QStringLiteral("Kohler - Single bowl"));
    shortcut.brand = QString(QLatin1String(""));
    EXPECT_EQ(shortcut.fullName(), QStringLiteral(" - Single bowl"));
}
