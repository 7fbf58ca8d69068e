// Deposit and commission rules of a quote, as tables of hand-computed cases.
#include "data/models/quote/quote.h"
#include "data/models/quote/quote_commission.h"
#include "quote_test_support.h"

#include <gtest/gtest.h>

#include <limits>

using namespace calvora;
using namespace calvora::quote_test;

namespace {

Quote depositQuote(std::optional<double> amount, std::optional<double> percentage, double subtotal, double total) {
    Quote quote;
    quote.id = QStringLiteral("q1");
    quote.companyId = QStringLiteral("c1");
    quote.depositAmount = amount;
    quote.depositPercentage = percentage;
    quote.subtotal = subtotal;
    quote.total = total;
    return quote;
}

}  // namespace

TEST(QuoteDepositRules, ResolvedDepositAmount) {
    struct Case {
        std::optional<double> amount;
        std::optional<double> percentage;
        double subtotal;
        double total;
        double expected;
    };
    const Case cases[] = {
        {300.0, 50.0, 1000.0, 0.0, 300.0},           // a fixed deposit wins
        {300.004, std::nullopt, 0.0, 0.0, 300.004},  // returned unrounded
        {0.0, 33.333, 1000.0, 0.0, 333.33},
        {std::nullopt, 33.333, 1000.0, 0.0, 333.33},
        {std::nullopt, 15.0, 999.99, 0.0, 150.0},   // 149.9985 rounds up
        {std::nullopt, 50.0, 0.25, 0.0, 0.13},      // an exact half rounds away from zero
        {std::nullopt, 50.0, 2.01, 0.0, 1.0},       // 1.005 is held as slightly less
        {std::nullopt, 10.0, 0.0, 1234.5, 123.45},  // no subtotal: the total is the base
        {std::nullopt, 10.0, 0.0, 0.0, 0.0},
        {std::nullopt, 10.0, -5.0, -200.0, -20.0},  // a negative total is still the base
        {std::nullopt, 0.0, 1000.0, 0.0, 0.0},
        {std::nullopt, -10.0, 1000.0, 0.0, 0.0},
        {-50.0, std::nullopt, 1000.0, 0.0, 0.0},
        {std::nullopt, std::nullopt, 1000.0, 1000.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount.value_or(-1) << " percentage "
                                        << c.percentage.value_or(-1) << " subtotal " << c.subtotal);
        EXPECT_EQ(depositQuote(c.amount, c.percentage, c.subtotal, c.total).resolveDepositAmount(), c.expected);
    }
}

TEST(QuoteDepositRules, RequirementAndAwaitingDeposit) {
    struct Case {
        bool required;
        std::optional<double> percentage;
        bool paid;
        QuoteStatus status;
        bool hasRequirement;
        bool awaiting;
    };
    const Case cases[] = {
        {true, 50.0, false, QuoteStatus::sent, true, true},
        {true, 50.0, true, QuoteStatus::sent, true, false},
        {true, 50.0, false, QuoteStatus::superseded, true, false},
        {true, 50.0, false, QuoteStatus::accepted, true, true},
        {true, std::nullopt, false, QuoteStatus::sent, false, false},
        {false, 50.0, false, QuoteStatus::sent, false, false},
    };
    for (const auto& c : cases) {
        Quote quote = depositQuote(std::nullopt, c.percentage, 1000.0, 1000.0);
        quote.depositRequired = c.required;
        quote.depositPaid = c.paid;
        quote.status = c.status;
        EXPECT_EQ(quote.hasDepositRequirement(), c.hasRequirement);
        EXPECT_EQ(quote.isAwaitingDepositPayment(), c.awaiting);
    }
    // A percentage of nothing is no requirement.
    Quote empty = depositQuote(std::nullopt, 10.0, 0.0, 0.0);
    empty.depositRequired = true;
    EXPECT_FALSE(empty.hasDepositRequirement());
}

TEST(QuoteDepositRules, QuickBooksOnly) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"quickbooks", "", true},
        {"quickbooks", "p1", false},
        {"QuickBooks", "", false},
        {"manual", "", false},
    };
    for (const auto& [source, project, expected] : cases) {
        Quote quote;
        quote.source = QString::fromLatin1(source);
        quote.projectId = QString::fromLatin1(project);
        EXPECT_EQ(quote.isQuickBooksOnly(), expected) << source << " / " << project;
    }
}

TEST(QuoteCommissionRules, ComputedAmount) {
    struct Case {
        bool enabled;
        std::optional<CommissionRateType> rateType;
        double percentage;
        double fixedAmount;
        double total;
        double expected;
    };
    const Case cases[] = {
        {true, std::nullopt, 5.0, 0.0, 2000.0, 100.0},
        {true, CommissionRateType::percentage, 5.0, 250.0, 2000.0, 100.0},
        {true, CommissionRateType::both, 10.0, 250.0, 1500.0, 400.0},
        {true, CommissionRateType::fixed, 10.0, 250.0, 1.0, 250.0},
        {true, CommissionRateType::fixed, 10.0, 250.0, 0.0, 0.0},
        {true, CommissionRateType::both, 10.0, 250.0, -10.0, 0.0},
        {true, std::nullopt, 7.0, 0.0, 333.0, 333.0 * 0.07},  // the division first, unrounded
        {false, CommissionRateType::both, 10.0, 250.0, 1500.0, 0.0},
        {true, std::nullopt, 5.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        QuoteCommissionConfig config;
        config.enabled = c.enabled;
        config.rateType = c.rateType;
        config.percentage = c.percentage;
        config.fixedAmount = c.fixedAmount;
        EXPECT_EQ(config.computeAmount(c.total), c.expected) << "total " << c.total;
    }
    QuoteCommissionConfig sevenPercent;
    sevenPercent.enabled = true;
    sevenPercent.percentage = 7;
    EXPECT_EQ(sevenPercent.computeAmount(333), 23.310000000000002);
}

TEST(QuoteCommissionRules, InclusiveAndLabels) {
    QuoteCommissionConfig config;
    config.type = CommissionType::inclusive;
    EXPECT_FALSE(config.isInclusive());  // not enabled
    config.enabled = true;
    EXPECT_TRUE(config.isInclusive());
    config.type = CommissionType::deductive;
    EXPECT_FALSE(config.isInclusive());
    config.type.reset();
    EXPECT_FALSE(config.isInclusive());

    EXPECT_EQ(commissionTypeLabel(CommissionType::inclusive), QStringLiteral("Inclusive"));
    EXPECT_EQ(commissionRateTypeLabel(CommissionRateType::both), QStringLiteral("Both"));
    EXPECT_EQ(valueText(CommissionRateType::both), QStringLiteral("CommissionRateType.both"));
}
