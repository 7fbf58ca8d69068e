// The quote record: its JSON form, lenient and strict fields, value semantics and the
// secret left out of its text form.
#include "data/models/quote/quote.h"
#include "quote_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::quote_test;

namespace {

Json minimalQuote() {
    return json(R"({"id": "q1", "company_id": "c1"})");
}

Json quoteWith(const char* key, const Json& value) {
    Json j = minimalQuote();
    j[key] = value;
    return j;
}

}  // namespace

TEST(QuoteRecord, FixtureReadsWritesAndReadsAgainUnchanged) {
    const Json fixture = loadFixture("quote_full.json");
    const Quote quote = read<Quote>(fixture);
    const Quote again = writtenAndReadAgain(quote);
    EXPECT_EQ(again, quote);
    EXPECT_EQ(qHash(again), qHash(quote));
    EXPECT_EQ(writeJson(again.toJson()), writeJson(quote.toJson()));

    // Lenient fields came back in their written forms.
    EXPECT_EQ(quote.projectId, QStringLiteral("42"));
    EXPECT_EQ(quote.priceListRevision, 2);
    EXPECT_DOUBLE_EQ(quote.subtotal, 1234.5);
    EXPECT_EQ(quote.depositPercentage, 50.0);
    EXPECT_FALSE(quote.customTaxRate.has_value());
    EXPECT_EQ(quote.approvedBy, QStringLiteral("7"));
    EXPECT_EQ(quote.salespersonId, QStringLiteral("12"));
    ASSERT_TRUE(quote.salesperson.has_value());
    EXPECT_EQ(quote.salesperson->id, QStringLiteral("12"));
    EXPECT_EQ(quote.salesperson->name, QStringLiteral("Sam Seller"));
    EXPECT_EQ(quote.assignedUser->id, QStringLiteral("u-3"));
    EXPECT_EQ(quote.status, QuoteStatus::sent);
    EXPECT_EQ(quote.approvalStatus, QuoteApprovalStatus::approved);
    EXPECT_EQ(quote.commissionRateType, CommissionRateType::both);
    ASSERT_EQ(quote.priceOverrides.size(), 2);
    EXPECT_EQ(quote.priceOverrides.value(QStringLiteral("a1_material")), 12.5);
    EXPECT_EQ(quote.priceOverrides.value(QStringLiteral("a1_edge")), 3.0);
    EXPECT_TRUE(quote.unitPriceOverrides.isEmpty());
    ASSERT_EQ(quote.lineItems.size(), 2);
    EXPECT_DOUBLE_EQ(quote.lineItems[0].qty, 42.5);
    EXPECT_EQ(quote.lineItems[1].areaUnits, 2);
    ASSERT_EQ(quote.customItems.size(), 2);
    EXPECT_EQ(quote.customItems[1].quantity, 2);
    ASSERT_TRUE(quote.pendingDepositPayment.has_value());
    EXPECT_EQ(quote.pendingDepositPayment->paymentDate, QStringLiteral("tomorrow-ish"));
    ASSERT_TRUE(quote.installmentsSchedule.has_value());
    EXPECT_EQ(quote.installmentsSchedule->size(), 2);
    ASSERT_TRUE(quote.project.has_value());
    EXPECT_EQ(quote.project->title, QStringLiteral("Smith kitchen"));
    // The snake_case key is read; its camelCase twin is ignored.
    EXPECT_EQ(quote.clientAccessToken, QStringLiteral("tok-SECRET-123"));

    const Json written = quote.toJson();
    EXPECT_EQ(written.size(), 103u);
    EXPECT_EQ(written["project_id"], "42");
    EXPECT_EQ(written["subtotal"], 1234.5);
    EXPECT_TRUE(written["custom_tax_rate"].is_null());
    EXPECT_EQ(written["valid_until"], "2024-03-01T00:00:00.000");
    EXPECT_EQ(written["sent_at"], "2024-03-01T10:00:00.000Z");
    EXPECT_EQ(written["viewed_at"], "2024-03-02T06:15:30.123456Z");
    EXPECT_EQ(written["response_deadline"], "2024-03-10T17:00:00.000");
    EXPECT_EQ(written["price_overrides"], json(R"({"a1_material": 12.5, "a1_edge": 3.0})"));
    EXPECT_EQ(written["client_access_token"], "tok-SECRET-123");
    EXPECT_FALSE(written.contains("clientAccessToken"));
}

TEST(QuoteRecord, TextFormLeavesTheClientAccessTokenOut) {
    const Quote quote = read<Quote>(loadFixture("quote_full.json"));
    const QString text = recordToString(quote);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Quote(id: q-1001, companyId: c-1, projectId: 42")));
    EXPECT_FALSE(text.contains(QStringLiteral("tok-SECRET-123")));
    EXPECT_FALSE(text.contains(QStringLiteral("clientAccessToken")));
    EXPECT_TRUE(text.contains(QStringLiteral("drawingRevisionId: rev-3, areaIds: [a1, a2], commissionEnabled: true")));
    EXPECT_TRUE(text.contains(QStringLiteral("status: QuoteStatus.sent")));
    // The token still takes part in equality.
    Quote other = quote;
    other.clientAccessToken = QStringLiteral("another");
    EXPECT_NE(other, quote);
}

TEST(QuoteRecord, SmallestReplyReadsWithTheDefaults) {
    const Quote quote = read<Quote>(minimalQuote());
    EXPECT_EQ(quote.status, QuoteStatus::draft);
    EXPECT_EQ(quote.projectId, QString());
    EXPECT_EQ(quote.source, QStringLiteral("manual"));
    EXPECT_EQ(quote.billToType, QStringLiteral("client"));
    EXPECT_EQ(quote.currency, QStringLiteral("USD"));
    EXPECT_EQ(quote.discountType, QStringLiteral("none"));
    EXPECT_EQ(quote.total, 0.0);
    EXPECT_EQ(quote.viewCount, 0);
    EXPECT_TRUE(quote.canBeSent && quote.canSubmitForApproval && quote.showPriceDetails);
    EXPECT_FALSE(quote.depositRequired || quote.depositPaid || quote.isExpired || quote.needsFollowUp ||
                 quote.isApproved || quote.taxInclusive || quote.commissionEnabled || quote.groupCutoutLineItems);
    EXPECT_FALSE(quote.discountAppliesToTax.has_value());
    EXPECT_FALSE(quote.approvalStatus.has_value());
    EXPECT_TRUE(quote.billToAccount.isNull());
    EXPECT_TRUE(quote.lineItems.isEmpty() && quote.priceOverrides.isEmpty() && quote.areaIds.isEmpty());

    const Json written = quote.toJson();
    EXPECT_EQ(written.size(), 103u);
    EXPECT_EQ(written["status"], "draft");
    EXPECT_EQ(written["project_id"], "");
    EXPECT_TRUE(written["installments_schedule"].is_null());
    EXPECT_TRUE(written["approval_status"].is_null());
    EXPECT_TRUE(written["discount_applies_to_tax"].is_null());
    EXPECT_EQ(written["price_overrides"], Json::object());
    EXPECT_EQ(written["line_items"], Json::array());
    EXPECT_EQ(keysOf(written).front(), "id");
    EXPECT_EQ(keysOf(written).back(), "contracts");
}

TEST(QuoteRecord, LenientFieldsNeverFail) {
    struct Case {
        const char* key;
        const char* value;
        const char* writtenKey;
        const char* written;
    };
    const Case cases[] = {
        {"subtotal", R"("1234.5")", "subtotal", "1234.5"},
        {"subtotal", R"(" 99.5 ")", "subtotal", "99.5"},
        {"subtotal", R"("1,234.50")", "subtotal", "0.0"},
        {"subtotal", R"("twelve")", "subtotal", "0.0"},
        {"subtotal", "true", "subtotal", "0.0"},
        {"subtotal", "null", "subtotal", "0.0"},
        {"deposit_amount", R"("abc")", "deposit_amount", "null"},
        {"deposit_amount", R"("150")", "deposit_amount", "150.0"},
        {"view_count", "2.9", "view_count", "2"},
        {"project_id", "42", "project_id", R"("42")"},
        {"project_id", "null", "project_id", R"("")"},
        {"approved_by", "7", "approved_by", R"("7")"},
        {"approved_by", "7.5", "approved_by", R"("7.5")"},
        {"approved_by", "true", "approved_by", R"("true")"},
        {"salesperson_id", "-3", "salesperson_id", R"("-3")"},
        {"status", "null", "status", R"("draft")"},
        {"approval_status", "null", "approval_status", "null"},
        {"line_items", "null", "line_items", "[]"},
        {"installments_schedule", "null", "installments_schedule", "null"},
        {"can_be_sent", "null", "can_be_sent", "true"},
        {"price_overrides", R"({"a": "12.5", "b": 3, "c": "abc", "d": null, "e": [1]})", "price_overrides",
         R"({"a": 12.5, "b": 3.0})"},
        {"price_overrides", "[1, 2]", "price_overrides", "{}"},
        {"unit_price_overrides", R"("x")", "unit_price_overrides", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const Quote quote = read<Quote>(quoteWith(c.key, json(c.value)));
        const Json written = quote.toJson();
        EXPECT_EQ(written[c.writtenKey], json(c.written));
        EXPECT_EQ(written[c.writtenKey].is_number_float(), json(c.written).is_number_float());
    }
}

TEST(QuoteRecord, StrictFieldsRefuseOtherKinds) {
    struct Case {
        const char* key;
        const char* value;
        JsonReadError::Kind kind;
        const char* path;
    };
    const Case cases[] = {
        {"id", "null", JsonReadError::Kind::Missing, "id"},
        {"company_id", "5", JsonReadError::Kind::Type, "company_id"},
        {"client_id", "7", JsonReadError::Kind::Type, "client_id"},
        {"view_count", R"("3")", JsonReadError::Kind::Type, "view_count"},
        {"price_list_id", R"("3")", JsonReadError::Kind::Type, "price_list_id"},
        {"is_expired", R"("true")", JsonReadError::Kind::Type, "is_expired"},
        {"deposit_required", "1", JsonReadError::Kind::Type, "deposit_required"},
        {"valid_until", R"("soon")", JsonReadError::Kind::Format, "valid_until"},
        {"valid_until", "20240301", JsonReadError::Kind::Type, "valid_until"},
        {"commission_type", R"("mixed")", JsonReadError::Kind::Argument, "commission_type"},
        {"area_ids", R"(["a1", 2])", JsonReadError::Kind::Type, "area_ids[1]"},
        {"line_items", R"({"name": "x"})", JsonReadError::Kind::Type, "line_items"},
        {"line_items", "[5]", JsonReadError::Kind::Type, "line_items[0]"},
        {"line_items", R"([{}, {"area_units": "2"}])", JsonReadError::Kind::Type, "line_items[1].area_units"},
        {"views", R"([{"viewed_at": "yesterday"}])", JsonReadError::Kind::Format, "views[0].viewed_at"},
        {"installments_schedule", R"([{"n": 1}, 2])", JsonReadError::Kind::Type, "installments_schedule[1]"},
        {"bill_to_account", "[]", JsonReadError::Kind::Type, "bill_to_account"},
        {"follow_up_settings", R"("on")", JsonReadError::Kind::Type, "follow_up_settings"},
        {"project", R"("p-1")", JsonReadError::Kind::Type, "project"},
        {"project", R"({"id": "p-1"})", JsonReadError::Kind::Missing, "project.company_id"},
        {"salesperson", "12", JsonReadError::Kind::Type, "salesperson"},
        {"assigned_user", R"({"id": 3, "name": 5})", JsonReadError::Kind::Type, "assigned_user.name"},
        {"pending_deposit_payment", R"({"amount": 5})", JsonReadError::Kind::Missing, "pending_deposit_payment.id"},
        {"contracts", R"([{"id": "k1"}])", JsonReadError::Kind::Missing, "contracts[0].title"},
        {"orders", R"([{"id": 3}])", JsonReadError::Kind::Type, "orders[0].id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const Json input = quoteWith(c.key, json(c.value));
        const JsonReadError error = failure([&] { return Quote::fromJson(input); });
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.path(), QString::fromLatin1(c.path));
    }
}

TEST(QuoteRecord, UnknownStatusFailsWithTheSupportedValues) {
    const Json input = quoteWith("status", json(R"("archived")"));
    const JsonReadError error = failure([&] { return Quote::fromJson(input); });
    EXPECT_EQ(error.message(), QStringLiteral("`archived` is not one of the supported values: draft, sent, accepted, "
                                              "rejected, expired, superseded"));
    const Json approval = quoteWith("approval_status", json(R"("maybe")"));
    EXPECT_EQ(failure([&] { return Quote::fromJson(approval); }).message(),
              QStringLiteral("`maybe` is not one of the supported values: pending, approved, rejected"));
}

TEST(QuoteRecord, EqualityIsDeepAndOrderMattersInLists) {
    const Json fixture = loadFixture("quote_full.json");
    const Quote a = read<Quote>(fixture);
    const Quote b = read<Quote>(fixture);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    Json changedLine = fixture;
    changedLine["line_items"][1]["total"] = 151;
    EXPECT_NE(read<Quote>(changedLine), a);

    Json swappedAreas = fixture;
    swappedAreas["area_ids"] = json(R"(["a2", "a1"])");
    EXPECT_NE(read<Quote>(swappedAreas), a);

    Json changedMap = fixture;
    changedMap["price_overrides"]["a1_edge"] = 4;
    EXPECT_NE(read<Quote>(changedMap), a);

    // Maps compare by key whatever the order of their entries.
    Json reorderedMap = fixture;
    reorderedMap["price_overrides"] = json(R"({"a1_edge": 3, "a1_material": 12.5})");
    EXPECT_EQ(read<Quote>(reorderedMap), a);
    EXPECT_EQ(qHash(read<Quote>(reorderedMap)), qHash(a));

    // The same instant held as UTC and as local time is not the same value.
    Quote local = a;
    local.sentAt = a.sentAt->toLocal();
    EXPECT_NE(local, a);
}

TEST(QuoteRecord, StatusColours) {
    const std::pair<const char*, quint32> cases[] = {
        {"draft", 0xFF9E9E9E},    {"sent", 0xFF2196F3},    {"accepted", 0xFF4CAF50},
        {"rejected", 0xFFE53935}, {"expired", 0xFFFF9800}, {"superseded", 0xFF9E9E9E},
        {"Sent", 0xFF9E9E9E},     {"", 0xFF9E9E9E},        {"paid", 0xFF9E9E9E},
    };
    for (const auto& [status, colour] : cases)
        EXPECT_EQ(QuoteStatusX::colorOf(QString::fromLatin1(status)), colour) << status;
}
