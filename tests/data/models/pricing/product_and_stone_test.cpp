// Products with their nested short forms and images, and the stone reference lists.
#include "data/models/pricing/product.h"
#include "data/models/pricing/stone_reference.h"
#include "pricing_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::pricing_test;

TEST(Products, FixtureReadsWritesAndReadsAgainUnchanged) {
    const Json products = loadFixture("products.json");
    const Product sink = read<Product>(products[0]);
    EXPECT_EQ(writtenAndReadAgain(sink), sink);
    EXPECT_EQ(sink, read<Product>(products[0]));
    EXPECT_EQ(sink.defaultLengthCm, 300.0);
    EXPECT_EQ(sink.stockQuantity, 4);
    ASSERT_EQ(sink.images.size(), 2);
    EXPECT_EQ(sink.images[0].id, QStringLiteral("7"));
    EXPECT_EQ(sink.images[1].id, QStringLiteral("null"));
    EXPECT_EQ(sink.images[1].order, 1);
    ASSERT_TRUE(sink.linkedProduct.has_value());
    EXPECT_FALSE(sink.linkedProduct->itemType.has_value());
    EXPECT_EQ(sink.supplier->email, QStringLiteral("sales@depot.example.com"));

    const Json written = sink.toJson();
    EXPECT_EQ(written.size(), 52u);
    EXPECT_EQ(written["stone_type"], json(R"({"id": "st-1", "name": "Quartz"})"));
    EXPECT_EQ(written["images"][0].size(), 6u);
    EXPECT_EQ(written["default_length_cm"].dump(), "300.0");

    Json swapped = products[0];
    std::swap(swapped["images"][0], swapped["images"][1]);
    EXPECT_NE(read<Product>(swapped), sink);
    Json reorderedMetadata = products[0];
    reorderedMetadata["metadata"] = json(R"({"tags": ["x"], "nested": {"a": [1, 2, {"b": null}]}})");
    EXPECT_EQ(read<Product>(reorderedMetadata), sink);
}

TEST(Products, DefaultsAndReadingRules) {
    const Product bare = read<Product>(loadFixture("products.json")[1]);
    EXPECT_EQ(bare.itemType, QStringLiteral("other"));
    EXPECT_EQ(bare.trackingMode, QStringLiteral("quantity"));
    EXPECT_EQ(bare.priceType, QStringLiteral("fixed"));
    EXPECT_EQ(bare.currency, QStringLiteral("USD"));
    EXPECT_EQ(bare.status, QStringLiteral("active"));
    EXPECT_EQ(bare.stockQuantity, 0);
    EXPECT_FALSE(bare.isPricePerSqft || bare.isPublic || bare.isFeatured);
    EXPECT_TRUE(bare.images.isEmpty());
    EXPECT_FALSE(bare.stoneType || bare.supplier || bare.price || bare.createdAt);
    EXPECT_TRUE(bare.metadata.isNull());
    const Json written = bare.toJson();
    EXPECT_EQ(written.size(), 52u);
    EXPECT_TRUE(written["stone_type"].is_null() && written["metadata"].is_null());
    EXPECT_EQ(written["images"], Json::array());

    const auto with = [](const char* key, const char* value) {
        Json j = json(R"({"id": "p", "company_id": "c", "title": "T"})");
        j[key] = json(value);
        return j;
    };
    EXPECT_EQ(read<Product>(with("item_type", "null")).itemType, QStringLiteral("other"));
    EXPECT_EQ(read<Product>(with("item_type", R"("")")).itemType, QString());
    EXPECT_TRUE(read<Product>(with("images", "null")).images.isEmpty());
    struct Bad {
        const char* key;
        const char* value;
        const char* path;
    };
    const Bad bad[] = {
        {"price", R"("10")", "price"},
        {"is_public", "1", "is_public"},
        {"stock_quantity", R"("4")", "stock_quantity"},
        {"stone_type", R"("Quartz")", "stone_type"},
        {"supplier", R"({"id": "s"})", "supplier.name"},
        {"images", R"([{"id": 1}])", "images[0].url"},
        {"images", R"(["https://img"])", "images[0]"},
        {"metadata", "[1]", "metadata"},
        {"deleted_at", R"("yesterday")", "deleted_at"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const Json input = with(c.key, c.value);
        EXPECT_EQ(failure([&] { return Product::fromJson(input); }).path(), QString::fromLatin1(c.path));
    }
    EXPECT_TRUE(recordToString(read<ProductImage>(json(R"({"url": "u"})")))
                    .startsWith(QStringLiteral("ProductImage(id: null")));
}

TEST(StoneReference, ColoursAndOrigins) {
    const Json fixture = loadFixture("stone_reference.json");
    const StoneColor white = read<StoneColor>(fixture["colors"][0]);
    EXPECT_EQ(writtenAndReadAgain(white), white);
    EXPECT_EQ(white.id, QStringLiteral("12"));
    EXPECT_EQ(white.companyId, QStringLiteral("5"));
    EXPECT_EQ(white.order, 2);
    const StoneColor black = read<StoneColor>(fixture["colors"][1]);
    EXPECT_EQ(black.id, QStringLiteral("null"));
    EXPECT_FALSE(black.companyId.has_value());
    EXPECT_TRUE(black.isActive);
    EXPECT_EQ(black.order, 0);
    EXPECT_EQ(black.toJson().size(), 10u);

    const StoneOrigin brazil = read<StoneOrigin>(fixture["origins"][0]);
    EXPECT_EQ(writtenAndReadAgain(brazil), brazil);
    EXPECT_EQ(brazil.flagEmoji, QStringLiteral("🇧🇷"));
    const Json numericId = json(R"({"id": 12, "name": "Italy", "slug": "italy"})");
    EXPECT_EQ(failure([&] { return StoneOrigin::fromJson(numericId); }).path(), QStringLiteral("id"));
    EXPECT_EQ(read<StoneColor>(json(R"({"id": 12, "name": "Italy", "slug": "italy"})")).id, QStringLiteral("12"));
    const Json noSlug = json(R"({"name": "White"})");
    EXPECT_EQ(failure([&] { return StoneColor::fromJson(noSlug); }).path(), QStringLiteral("slug"));

    const CreateColorRequest sand{QStringLiteral("Sand"), std::nullopt};
    EXPECT_EQ(sand.toJson(), json(R"({"name": "Sand", "hex_code": null})"));
    EXPECT_TRUE(recordToString(sand).startsWith(QStringLiteral("CreateColorRequest(name: Sand")));
    const CreateOriginRequest spain{QStringLiteral("Spain"), std::nullopt, std::nullopt};
    EXPECT_EQ(spain.toJson(), json(R"({"name": "Spain", "country_code": null, "flag_emoji": null})"));
}

TEST(StoneReference, FinishesSizesAndThicknesses) {
    const Json fixture = loadFixture("stone_reference.json");
    const FinishType polished = read<FinishType>(fixture["finishes"][0]);
    EXPECT_EQ(writtenAndReadAgain(polished), polished);
    EXPECT_EQ(polished.id, QStringLiteral("3"));
    const FinishType honed = read<FinishType>(fixture["finishes"][1]);
    EXPECT_FALSE(honed.isCommon || honed.isSystem);
    EXPECT_TRUE(honed.isActive);
    EXPECT_EQ(honed.sortOrder, 0);
    EXPECT_FALSE(honed.labelEn || honed.labelPt || honed.labelEs || honed.labelIt);
    const Json honedJson = honed.toJson();
    EXPECT_EQ(honedJson.size(), 11u);
    EXPECT_TRUE(honedJson["label_pt"].is_null());

    const StandardSlabSize size = read<StandardSlabSize>(fixture["slab_sizes"][0]);
    EXPECT_EQ(writtenAndReadAgain(size), size);
    EXPECT_EQ(size.lengthCm, 320.0);
    EXPECT_EQ(size.toJson()["length_cm"].dump(), "320.0");
    Json noWidth = fixture["slab_sizes"][0];
    noWidth.erase("width_inches");
    EXPECT_EQ(failure([&] { return StandardSlabSize::fromJson(noWidth); }).path(), QStringLiteral("width_inches"));
    Json textLength = fixture["slab_sizes"][0];
    textLength["length_cm"] = "320";
    EXPECT_EQ(failure([&] { return StandardSlabSize::fromJson(textLength); }).kind(), JsonReadError::Kind::Type);

    const StandardThickness thickness = read<StandardThickness>(fixture["thicknesses"][0]);
    EXPECT_EQ(writtenAndReadAgain(thickness), thickness);
    EXPECT_EQ(thickness.sortOrder, 3);
    EXPECT_FALSE(thickness.isActive);
    EXPECT_EQ(thickness.toJson().size(), 9u);
}
