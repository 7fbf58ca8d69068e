#pragma once

// What followed a quote: the deposit payment asked of the client (QuoteDepositPayment), the
// contracts made from it (ContractSummary), the payments received against it
// (PaymentSummary) and the orders made from it (OrderSummary).
#include "data/models/quote/quote_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct QuoteDepositPayment {
    QString id;
    std::optional<QString> number;
    double amount = 0.0;
    QString status = QStringLiteral("pending");  // "pending" while the client has not paid
    std::optional<QString> paymentMethod;
    std::optional<QString> paymentDate;  // the moment as the backend sent it, not parsed
    std::optional<QString> description;
    std::optional<QString> notes;
    bool isDeposit = true;
    std::optional<QString> paymentUrl;  // the page where the client pays
    std::optional<DateTime> createdAt;

    // Exactly "pending" (case counts).
    bool isPending() const { return status == QLatin1String("pending"); }

    static QuoteDepositPayment fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteDepositPayment);
    static constexpr std::string_view recordName = "QuoteDepositPayment";
    static constexpr auto fields() {
        using R = QuoteDepositPayment;
        return std::tuple{
            field("id", &R::id).required(),
            field("number", &R::number),
            field("amount", &R::amount, QuoteMoney{}),
            field("status", &R::status),
            field("payment_method", &R::paymentMethod),
            field("payment_date", &R::paymentDate),
            field("description", &R::description),
            field("notes", &R::notes),
            field("is_deposit", &R::isDeposit),
            field("payment_url", &R::paymentUrl),
            field("created_at", &R::createdAt),
        };
    }
};

struct ContractSummary {
    QString id;
    std::optional<QString> number;
    QString title;
    QString status = QStringLiteral("draft");
    std::optional<DateTime> sentAt;
    std::optional<DateTime> signedAt;
    std::optional<QString> signedByName;
    bool hasSignedPdf = false;
    std::optional<DateTime> createdAt;

    static ContractSummary fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ContractSummary);
    static constexpr std::string_view recordName = "ContractSummary";
    static constexpr auto fields() {
        using R = ContractSummary;
        return std::tuple{
            field("id", &R::id).required(),
            field("number", &R::number),
            field("title", &R::title).required(),
            field("status", &R::status),
            field("sent_at", &R::sentAt),
            field("signed_at", &R::signedAt),
            field("signed_by_name", &R::signedByName),
            field("has_signed_pdf", &R::hasSignedPdf),
            field("created_at", &R::createdAt),
        };
    }
};

// A payment received against a quote. It contributes amount minus refundedAmount; one
// without an orderId is not yet booked to an order.
struct PaymentSummary {
    std::optional<QString> id;
    double amount = 0.0;
    double refundedAmount = 0.0;
    QString method = QStringLiteral("cash");
    std::optional<QString> reference;
    std::optional<DateTime> paymentDate;
    std::optional<QString> recordedAt;  // the moment as the backend sent it, not parsed
    std::optional<QString> orderId;
    std::optional<QString> orderNumber;

    static PaymentSummary fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(PaymentSummary);
    static constexpr std::string_view recordName = "PaymentSummary";
    static constexpr auto fields() {
        using R = PaymentSummary;
        return std::tuple{
            field("id", &R::id),
            field("amount", &R::amount, QuoteMoney{}),
            field("refunded_amount", &R::refundedAmount, QuoteMoney{}),
            field("method", &R::method),
            field("reference", &R::reference),
            field("payment_date", &R::paymentDate),
            field("recorded_at", &R::recordedAt),
            field("order_id", &R::orderId),
            field("order_number", &R::orderNumber),
        };
    }
};

struct OrderSummary {
    QString id;
    std::optional<QString> number;
    std::optional<QString> name;
    QString currency = QStringLiteral("USD");
    double total = 0.0;
    QString paymentStatus = QStringLiteral("unpaid");
    double amountPaid = 0.0;
    double balanceDue = 0.0;
    QString status = QStringLiteral("active");
    std::optional<DateTime> saleDate;
    std::optional<DateTime> createdAt;

    static OrderSummary fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(OrderSummary);
    static constexpr std::string_view recordName = "OrderSummary";
    static constexpr auto fields() {
        using R = OrderSummary;
        return std::tuple{
            field("id", &R::id).required(),
            field("number", &R::number),
            field("name", &R::name),
            field("currency", &R::currency),
            field("total", &R::total, QuoteMoney{}),
            field("payment_status", &R::paymentStatus),
            field("amount_paid", &R::amountPaid, QuoteMoney{}),
            field("balance_due", &R::balanceDue, QuoteMoney{}),
            field("status", &R::status),
            field("sale_date", &R::saleDate),
            field("created_at", &R::createdAt),
        };
    }
};

}  // namespace calvora
