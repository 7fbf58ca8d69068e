#include "data/models/company/model_test_support.h"
#include "data/models/company/user.h"

#include <gtest/gtest.h>

#include <functional>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

TEST(CompanyProfile, UserWithCompanyReadsRepairedNumbersAndNestedOptions) {
    const User user = readRecord<User>(loadFixture("company", "user_with_company.json"));
    EXPECT_EQ(user.id, QStringLiteral("7"));
    EXPECT_EQ(user.userType, UserType::fabricator);
    ASSERT_TRUE(user.createdAt.has_value());
    EXPECT_FALSE(user.createdAt->isUtc());  // no zone: local time
    ASSERT_TRUE(user.userTypeSetAt.has_value());
    EXPECT_EQ(user.userTypeSetAt->microsecond(), 456);

    ASSERT_TRUE(user.company);
    const Company& company = *user.company;
    EXPECT_EQ(company.userId, QStringLiteral("null"));
    EXPECT_EQ(company.latitude, 30.2672);  // from "location"
    EXPECT_EQ(company.longitude, -97.7431);
    EXPECT_EQ(company.ratingAvg, 4.8);
    EXPECT_EQ(company.ratingCount, 12);  // " 12 " repaired
    EXPECT_EQ(company.defaultMarkupPercentage, 15.0);
    EXPECT_EQ(company.wasteFactorPercentage, 0.0);  // "abc" repaired to null
    EXPECT_EQ(company.minimumJobCharge, 450.0);
    EXPECT_EQ(company.materialTaxRate, 8.25);
    EXPECT_EQ(company.defaultProjectDeadlineDays, 30);
    EXPECT_EQ(company.reviewRequestDelayHours, 48);
    EXPECT_EQ(company.taxName, QStringLiteral("Sales Tax"));
    EXPECT_EQ(company.approvalStatus, ApprovalStatus::approved);
    EXPECT_EQ(company.taxIdLines.size(), 2);
    EXPECT_EQ(company.volumeDiscountThreshold, 5000.0);

    ASSERT_TRUE(company.deliveryOptions);
    const DeliveryOptions& delivery = *company.deliveryOptions;
    EXPECT_EQ(delivery.deliveryRadiusKm, 25);
    EXPECT_EQ(delivery.deliveryFee, 35.0);
    EXPECT_EQ(delivery.deliveryDistanceUnit, QStringLiteral("km"));
    EXPECT_EQ(delivery.deliveryDefaultWeightPerSqft, 0.0);  // unparsable text
    EXPECT_EQ(delivery.freeDeliveryMinimum, 2000.0);
}

TEST(CompanyProfile, WrittenUserReadsBackEqualWithTopLevelCoordinates) {
    const User user = readRecord<User>(loadFixture("company", "user_with_company.json"));
    const Json written = writeRecord(user);
    EXPECT_EQ(written.size(), 13u);
    const Json& company = written["company"];
    EXPECT_EQ(company.size(), 77u);
    EXPECT_FALSE(company.contains("location"));
    EXPECT_EQ(company["latitude"], 30.2672);
    EXPECT_TRUE(company["trade_name"].is_null());
    EXPECT_EQ(company["rating_count"], 12);
    EXPECT_EQ(company["approval_status"], "approved");
    EXPECT_EQ(company["delivery_options"].size(), 14u);

    const User again = test::writtenAndReadAgain(user);
    EXPECT_EQ(again, user);
    EXPECT_EQ(qHash(again), qHash(user));
    EXPECT_TRUE(recordToString(user).startsWith(QStringLiteral("User(id: 7, name: Carlos Mendes, ")));
}

struct CompanyCase {
    const char* name;
    const char* json;
    bool fails;
    std::function<void(const Company&)> check;
};

TEST(CompanyProfile, CompanyReadingRules) {
    const CompanyCase cases[] = {
        {"minimal company", R"({"name": "S"})", false,
         [](const Company& c) {
             EXPECT_EQ(c.id, QStringLiteral("null"));
             EXPECT_EQ(c.approvalStatus, ApprovalStatus::pending);
             EXPECT_EQ(c.quoteNumberStart, 1);
             EXPECT_EQ(c.reviewRequestDelayHours, 24);
             EXPECT_TRUE(c.taxIdLines.isEmpty());
             EXPECT_FALSE(c.disabledModules.has_value());
             EXPECT_FALSE(c.latitude.has_value());
             EXPECT_TRUE(c.isActive);
             EXPECT_TRUE(c.taxesEnabled);
         }},
        {"rating count 4.7 as text", R"({"name": "S", "rating_count": "4.7"})", false,
         [](const Company& c) { EXPECT_EQ(c.ratingCount, 4); }},
        {"rating count junk", R"({"name": "S", "rating_count": "n/a"})", false,
         [](const Company& c) { EXPECT_FALSE(c.ratingCount.has_value()); }},
        {"quote number start as text fails", R"({"name": "S", "quote_number_start": "1001"})", true, {}},
        {"quote number start as number", R"({"name": "S", "quote_number_start": 1001})", false,
         [](const Company& c) { EXPECT_EQ(c.quoteNumberStart, 1001); }},
        {"archived approval fails", R"({"name": "S", "approval_status": "archived"})", true, {}},
        {"latitude text", R"({"name": "S", "latitude": "40.7"})", false,
         [](const Company& c) { EXPECT_EQ(c.latitude, 40.7); }},
        {"latitude junk text ignores location", R"({"name": "S", "latitude": "abc", "location": {"latitude": 1.5}})",
         false, [](const Company& c) { EXPECT_FALSE(c.latitude.has_value()); }},
        {"latitude flag falls back to location", R"({"name": "S", "latitude": true, "location": {"latitude": 12.5}})",
         false, [](const Company& c) { EXPECT_EQ(c.latitude, 12.5); }},
        {"name missing fails", R"({"id": 1})", true, {}},
        {"name as number fails", R"({"name": 5})", true, {}},
        {"tax id line null fails", R"({"name": "S", "tax_id_lines": ["a", null]})", true, {}},
        {"delivery options as list fail", R"({"name": "S", "delivery_options": []})", true, {}},
        {"pricing settings as text fail", R"({"name": "S", "pricing_settings": "x"})", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = tryReadRecord<Company>(parsedJson(c.json));
        ASSERT_EQ(!result.ok(), c.fails) << (result ? "" : result.error().toString().toStdString());
        if (result && c.check)
            c.check(result.value());
    }
}

TEST(CompanyProfile, RepairLeavesTheCallersObjectAloneAndAddsNoKey) {
    const Json original = parsedJson(R"({"name": "S", "seam_cost": " 12 ", "labor_tax_rate": "x"})");
    const Json repaired = sanitizeCompanyNumericFields(original);
    EXPECT_EQ(original["seam_cost"], " 12 ");
    EXPECT_EQ(repaired["seam_cost"], 12);
    EXPECT_TRUE(repaired["labor_tax_rate"].is_null());
    EXPECT_EQ(repaired.size(), original.size());
}

TEST(CompanyProfile, UserAndDeliveryDefaults) {
    const User user = readRecord<User>(parsedJson("{}"));
    EXPECT_EQ(user.name, QString());
    EXPECT_EQ(user.userType, UserType::fabricator);
    EXPECT_FALSE(tryReadRecord<User>(parsedJson(R"({"user_type": "client"})")));

    const DeliveryOptions delivery = readRecord<DeliveryOptions>(parsedJson("{}"));
    EXPECT_TRUE(delivery.acceptsPickup);
    EXPECT_EQ(delivery.deliveryDefaultWeightPerSqft, 18.0);
    EXPECT_EQ(delivery.deliveryDistanceUnit, QStringLiteral("mi"));
    EXPECT_FALSE(readRecord<DeliveryOptions>(parsedJson(R"({"delivery_radius_km": "25.9"})")).deliveryRadiusKm);
    EXPECT_EQ(test::writtenAndReadAgain(delivery), delivery);
}

}  // namespace
}  // namespace calvora
