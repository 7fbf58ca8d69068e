// Pricing tiers and tier prices, price lists with their revisions and changes, and price
// history.
#include "data/models/pricing/price_history.h"
#include "data/models/pricing/price_list.h"
#include "data/models/pricing/pricing_tier.h"
#include "pricing_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::pricing_test;

TEST(PricingTiers, TiersAndEntries) {
    const Json fixture = loadFixture("pricing_tiers.json");
    const PricingTier builder = read<PricingTier>(fixture["tiers"][0]);
    EXPECT_EQ(builder.id, QStringLiteral("7"));
    EXPECT_EQ(builder.companyId, QStringLiteral("1"));
    EXPECT_EQ(builder.createdAt, QStringLiteral("not really a date"));
    EXPECT_EQ(builder.toJson()["id"], "7");
    EXPECT_EQ(builder.toJson()["created_at"], "not really a date");
    EXPECT_EQ(writtenAndReadAgain(builder), builder);

    const PricingTier retail = read<PricingTier>(fixture["tiers"][1]);
    EXPECT_EQ(retail.sortOrder, 0);
    EXPECT_FALSE(retail.isDefault);
    EXPECT_TRUE(retail.isActive);
    EXPECT_EQ(retail.toJson().size(), 10u);
    EXPECT_TRUE(recordToString(retail).startsWith(QStringLiteral("PricingTier(id: t-2, ")));

    const TierPriceEntry entry = read<TierPriceEntry>(fixture["entries"][0]);
    EXPECT_EQ(entry.pricingTierId, QStringLiteral("7"));
    EXPECT_EQ(entry.id, QStringLiteral("99"));
    EXPECT_EQ(entry.pricePerSqft, 12.0);
    EXPECT_EQ(entry.pricingModel, QStringLiteral("per_whatever"));
    EXPECT_EQ(writtenAndReadAgain(entry), entry);
    const TierPriceEntry bare = read<TierPriceEntry>(fixture["entries"][1]);
    EXPECT_FALSE(bare.id.has_value());
    EXPECT_TRUE(bare.toJson().contains("id") && bare.toJson()["id"].is_null());
    EXPECT_TRUE(recordToString(bare).startsWith(QStringLiteral("TierPriceEntry(pricingTierId: t-2, ")));

    const Json textPrice = json(R"({"pricing_tier_id": "t", "price_per_sqft": "12.5"})");
    EXPECT_EQ(failure([&] { return TierPriceEntry::fromJson(textPrice); }).path(), QStringLiteral("price_per_sqft"));
    const Json noSlug = json(R"({"name": "n"})");
    EXPECT_EQ(failure([&] { return PricingTier::fromJson(noSlug); }).path(), QStringLiteral("slug"));
}

TEST(PriceLists, FixtureAndDerivedTexts) {
    const PriceList list = read<PriceList>(loadFixture("price_list.json"));
    EXPECT_EQ(writtenAndReadAgain(list), list);
    EXPECT_EQ(list.id, QStringLiteral("7"));
    EXPECT_EQ(list.status, PriceListStatus::active);
    EXPECT_EQ(list.roundTo, RoundTo::dollar);
    EXPECT_EQ(list.defaultTaxRate, 8.25);
    EXPECT_EQ(list.priceEnding, 0.95);
    ASSERT_TRUE(list.combinedFabInstall.has_value());
    EXPECT_EQ(list.combinedFabInstall->pricePerSqft, 32.0);
    EXPECT_EQ(list.displayName(), QStringLiteral("Standard (Rev 3)"));
    EXPECT_EQ(list.formattedTaxRate(), QStringLiteral("8.25%"));

    const Json written = list.toJson();
    EXPECT_EQ(written.size(), 26u);
    EXPECT_EQ(written["round_to"], "1.00");
    EXPECT_EQ(written["combined_fab_install"].size(), 8u);
    EXPECT_TRUE(written["service_prices_count"].is_null());
    EXPECT_TRUE(recordToString(list).contains(QStringLiteral("status: PriceListStatus.active")));
    EXPECT_TRUE(recordToString(list).contains(QStringLiteral("roundTo: RoundTo.dollar")));
}

TEST(PriceLists, DefaultsAndReadingRules) {
    const PriceList list = read<PriceList>(json(R"({"id": "p", "company_id": "c", "name": "Standard"})"));
    EXPECT_EQ(list.revision, 1);
    EXPECT_EQ(list.status, PriceListStatus::draft);
    EXPECT_EQ(list.units, QStringLiteral("inches"));
    EXPECT_EQ(list.currency, QStringLiteral("USD"));
    EXPECT_EQ(list.defaultTaxRate, 0.0);
    EXPECT_EQ(list.expirationDays, 30);
    EXPECT_EQ(list.roundTo, RoundTo::cents);
    EXPECT_EQ(list.adjustmentPercentage, 0.0);
    EXPECT_FALSE(list.priceEnding || list.combinedFabInstall || list.quotesCount || list.clientsCount);
    EXPECT_FALSE(list.adjustLabor || list.isDefault);

    const auto listWith = [](const char* key, const char* value) {
        Json j = json(R"({"id": "p", "company_id": "c", "name": "Standard"})");
        j[key] = json(value);
        return j;
    };
    EXPECT_EQ(read<PriceList>(listWith("default_tax_rate", R"("abc")")).defaultTaxRate, 0.0);
    EXPECT_FALSE(read<PriceList>(listWith("price_ending", R"("abc")")).priceEnding.has_value());
    const Json badStatus = listWith("status", R"("archived")");
    EXPECT_EQ(failure([&] { return PriceList::fromJson(badStatus); }).message(),
              QStringLiteral("`archived` is not one of the supported values: active, inactive, draft"));
    const Json badRound = listWith("round_to", R"("0.10")");
    EXPECT_EQ(failure([&] { return PriceList::fromJson(badRound); }).message(),
              QStringLiteral("`0.10` is not one of the supported values: 0.01, 1.00"));
    const Json badCombined = listWith("combined_fab_install", R"({"enabled": 1})");
    EXPECT_EQ(failure([&] { return PriceList::fromJson(badCombined); }).path(),
              QStringLiteral("combined_fab_install.enabled"));
    const Json noCompany = json(R"({"id": "p", "name": "Standard"})");
    EXPECT_EQ(failure([&] { return PriceList::fromJson(noCompany); }).kind(), JsonReadError::Kind::Missing);

    const std::pair<double, const char*> rates[] = {
        {8.25, "8.25%"}, {7, "7.00%"}, {0, "-"}, {-1, "-"}, {0.005, "0.01%"}};
    for (const auto& [rate, text] : rates) {
        PriceList withRate = list;
        withRate.defaultTaxRate = rate;
        EXPECT_EQ(withRate.formattedTaxRate(), QString::fromLatin1(text));
    }
    EXPECT_EQ(getDisplayName(RoundTo::cents, QStringLiteral("$"), QStringLiteral("nearest cent"),
                             QStringLiteral("nearest dollar")),
              QStringLiteral("$0.01 (nearest cent)"));
    EXPECT_EQ(getDisplayName(RoundTo::dollar, QStringLiteral("€"), QStringLiteral("c"), QStringLiteral("nearest euro")),
              QStringLiteral("€1.00 (nearest euro)"));
}

TEST(PriceLists, RevisionsAndChanges) {
    const Json revisions = loadFixture("price_list_revisions.json");
    const PriceListRevisionEntry yearly = PriceListRevisionEntry::fromJson(revisions[0]);
    EXPECT_EQ(yearly.id, QStringLiteral("31"));
    EXPECT_EQ(yearly.revision, 2);
    EXPECT_EQ(yearly.createdBy, QStringLiteral("Pat"));
    ASSERT_TRUE(yearly.createdAt.has_value());
    ASSERT_EQ(yearly.changes.size(), 2);
    EXPECT_EQ(yearly.changes[0].oldValue, 12.5);
    EXPECT_EQ(yearly.changes[0].newValue, 14.0);
    EXPECT_EQ(yearly.changes[1].itemType, QString());
    EXPECT_FALSE(yearly.changes[1].oldValue.has_value());
    EXPECT_FALSE(yearly.changes[1].newValue.has_value());

    const PriceListRevisionEntry bare = PriceListRevisionEntry::fromJson(revisions[1]);
    EXPECT_EQ(bare.createdBy, QStringLiteral("System"));
    EXPECT_TRUE(bare.changes.isEmpty());
    EXPECT_FALSE(bare.createdAt.has_value());

    for (const char* bad :
         {R"({"revision": 2.0})", R"({"revision": "2"})", R"({})", R"({"revision": 2, "created_at": 5})",
          R"({"revision": 2, "changes": [{"item_type": 3}]})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return PriceListRevisionEntry::fromJson(input); });
    }
}

TEST(PriceHistoryRecord, FixtureAndRules) {
    const Json history = loadFixture("price_history.json");
    const PriceHistory changed = read<PriceHistory>(history[0]);
    EXPECT_EQ(changed.id, QStringLiteral("5"));
    EXPECT_EQ(changed.priceListId, QStringLiteral("5"));
    EXPECT_EQ(changed.changedBy, QStringLiteral("12"));
    EXPECT_EQ(changed.oldValue, 50.0);
    EXPECT_EQ(changed.changeType, PriceChangeType::updated);
    EXPECT_EQ(changed.priceList.get()["revision"], 3);
    EXPECT_EQ(writtenAndReadAgain(changed), changed);

    const PriceHistory restored = read<PriceHistory>(history[1]);
    EXPECT_EQ(restored.changeType, PriceChangeType::restored);
    EXPECT_EQ(restored.id, QStringLiteral("null"));
    EXPECT_FALSE(restored.oldValue.has_value());
    EXPECT_EQ(restored.toJson().size(), 13u);
    EXPECT_EQ(restored.toJson()["change_type"], "restored");

    const Json noType = json(R"({"historyable_type": "t", "historyable_id": "i", "field_name": "f"})");
    EXPECT_EQ(failure([&] { return PriceHistory::fromJson(noType); }).message(),
              QStringLiteral("A value must be provided. Supported values: created, updated, deleted, restored"));
    const Json badType =
        json(R"({"historyable_type": "t", "historyable_id": "i", "field_name": "f", "change_type": "moved"})");
    EXPECT_EQ(failure([&] { return PriceHistory::fromJson(badType); }).kind(), JsonReadError::Kind::Argument);
}
