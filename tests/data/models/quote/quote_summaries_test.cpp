// Deposit payments, contract, payment and order summaries of a quote.
#include "data/models/quote/quote_deposit_payment.h"
#include "quote_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::quote_test;

TEST(QuoteSummaries, DepositPaymentDefaultsAndPendingState) {
    const QuoteDepositPayment deposit = read<QuoteDepositPayment>(json(R"({"id": "d1"})"));
    EXPECT_EQ(deposit.amount, 0.0);
    EXPECT_EQ(deposit.status, QStringLiteral("pending"));
    EXPECT_TRUE(deposit.isDeposit);
    EXPECT_TRUE(deposit.isPending());
    EXPECT_FALSE(deposit.number || deposit.paymentMethod || deposit.paymentDate || deposit.createdAt);
    EXPECT_EQ(deposit.toJson().size(), 11u);

    EXPECT_FALSE(read<QuoteDepositPayment>(json(R"({"id": "d1", "status": "paid"})")).isPending());
    EXPECT_FALSE(read<QuoteDepositPayment>(json(R"({"id": "d1", "status": "Pending"})")).isPending());
}

TEST(QuoteSummaries, DepositPaymentKeepsItsDateTextButParsesCreatedAt) {
    const QuoteDepositPayment deposit =
        read<QuoteDepositPayment>(json(R"({"id": "d1", "payment_date": "next Friday", "created_at": "2024-03-01"})"));
    EXPECT_EQ(deposit.toJson()["payment_date"], "next Friday");
    EXPECT_EQ(deposit.toJson()["created_at"], "2024-03-01T00:00:00.000");

    for (const char* bad : {R"({"amount": 5})", R"({"id": 12})", R"({"id": "d1", "created_at": "next Friday"})",
                            R"({"id": "d1", "is_deposit": "true"})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return QuoteDepositPayment::fromJson(input); });
    }
}

TEST(QuoteSummaries, ContractPaymentAndOrderSummaryDefaults) {
    const Json noTitle = json(R"({"id": "k1"})");
    EXPECT_EQ(failure([&] { return ContractSummary::fromJson(noTitle); }).path(), QStringLiteral("title"));
    EXPECT_EQ(read<ContractSummary>(json(R"({"id": "k1", "title": "T", "status": null})")).status,
              QStringLiteral("draft"));

    const PaymentSummary payment = read<PaymentSummary>(Json::object());
    EXPECT_EQ(payment.method, QStringLiteral("cash"));
    EXPECT_EQ(payment.amount + payment.refundedAmount, 0.0);
    EXPECT_FALSE(payment.id || payment.reference || payment.paymentDate || payment.recordedAt || payment.orderId);
    EXPECT_EQ(read<PaymentSummary>(json(R"({"amount": "12.5"})")).amount, 12.5);
    EXPECT_EQ(read<PaymentSummary>(json(R"({"amount": "n/a"})")).amount, 0.0);
    EXPECT_EQ(read<PaymentSummary>(json(R"({"recorded_at": "5 min ago"})")).toJson()["recorded_at"], "5 min ago");

    const OrderSummary order = read<OrderSummary>(json(R"({"id": "o1", "total": null})"));
    EXPECT_EQ(order.currency, QStringLiteral("USD"));
    EXPECT_EQ(order.paymentStatus, QStringLiteral("unpaid"));
    EXPECT_EQ(order.status, QStringLiteral("active"));
    EXPECT_EQ(order.total, 0.0);
}

TEST(QuoteSummaries, ReadTwiceEqualAndHashAlike) {
    const Json input = json(R"({"id": "k1", "number": "K-1", "title": "Agreement", "signed_at": "2024-03-04T18:00:00Z",
                                "has_signed_pdf": true})");
    const ContractSummary a = read<ContractSummary>(input);
    const ContractSummary b = read<ContractSummary>(input);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(writtenAndReadAgain(a), a);
    EXPECT_TRUE(recordToString(a).startsWith(QStringLiteral("ContractSummary(id: k1, number: K-1, title: Agreement")));
}
