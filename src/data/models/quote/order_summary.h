#pragma once

// Small records that travel with orders: the short form of the quote an order was made
// from (QuoteSummary), a payment recorded against an order (PaymentRecord), and the figures
// of the orders list's summary bar (OrderStats with OrderMonthStats).
#include "data/models/quote/quote_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct QuoteSummary {
    QString id;
    std::optional<QString> number;
    // The quote's status as its JSON text, kept as sent (not matched against QuoteStatus).
    QString status = QStringLiteral("draft");
    QString currency = QStringLiteral("USD");
    double subtotal = 0.0;
    double tax = 0.0;
    double total = 0.0;
    std::optional<DateTime> validUntil;
    std::optional<DateTime> sentAt;
    std::optional<DateTime> acceptedAt;
    std::optional<DateTime> createdAt;
    bool depositRequired = false;
    bool depositPaid = false;
    std::optional<double> depositPercentage;
    std::optional<double> depositAmount;

    static QuoteSummary fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteSummary);
    static constexpr std::string_view recordName = "QuoteSummary";
    static constexpr auto fields() {
        using R = QuoteSummary;
        return std::tuple{
            field("id", &R::id).required(),
            field("number", &R::number),
            field("status", &R::status),
            field("currency", &R::currency),
            field("subtotal", &R::subtotal, QuoteMoney{}),
            field("tax", &R::tax, QuoteMoney{}),
            field("total", &R::total, QuoteMoney{}),
            field("valid_until", &R::validUntil),
            field("sent_at", &R::sentAt),
            field("accepted_at", &R::acceptedAt),
            field("created_at", &R::createdAt),
            field("deposit_required", &R::depositRequired),
            field("deposit_paid", &R::depositPaid),
            field("deposit_percentage", &R::depositPercentage, QuoteOptionalReal{}),
            field("deposit_amount", &R::depositAmount, QuoteOptionalReal{}),
        };
    }
};

struct PaymentRecord {
    QString id;
    double amount = 0.0;
    QString method = QStringLiteral("cash");  // the payment method key
    std::optional<QString> reference;
    QString date;                       // exactly as the backend gives it, not parsed
    std::optional<QString> recordedAt;  // held as text, not parsed
    bool isDeposit = false;
    std::optional<qint64> installmentNumber;
    bool viaQuickBooks = false;  // came through the QuickBooks integration

    static PaymentRecord fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(PaymentRecord);
    static constexpr std::string_view recordName = "PaymentRecord";
    static constexpr auto fields() {
        using R = PaymentRecord;
        return std::tuple{
            field("id", &R::id).required(),
            field("amount", &R::amount, QuoteMoney{}),
            field("method", &R::method),
            field("reference", &R::reference),
            field("date", &R::date).required(),
            field("recorded_at", &R::recordedAt),
            field("is_deposit", &R::isDeposit),
            field("installment_number", &R::installmentNumber),
            field("via_quickbooks", &R::viaQuickBooks).named("viaQuickBooks"),
        };
    }
};

struct OrderMonthStats {
    qint64 orders = 0;     // orders of the current month
    double revenue = 0.0;  // revenue of the current month

    static OrderMonthStats fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(OrderMonthStats);
    static constexpr std::string_view recordName = "OrderMonthStats";
    static constexpr auto fields() {
        using R = OrderMonthStats;
        return std::tuple{
            field("orders", &R::orders),
            field("revenue", &R::revenue, QuoteMoney{}),
        };
    }
};

struct OrderStats {
    qint64 totalOrders = 0;
    double totalRevenue = 0.0;
    qint64 unpaidCount = 0;
    double unpaidAmount = 0.0;
    qint64 needsExport = 0;     // orders still to export to QuickBooks
    qint64 needsAttention = 0;  // orders whose QuickBooks export failed
    qint64 finishedActive = 0;
    std::optional<OrderMonthStats> thisMonth;

    static OrderStats fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(OrderStats);
    static constexpr std::string_view recordName = "OrderStats";
    static constexpr auto fields() {
        using R = OrderStats;
        return std::tuple{
            field("total_orders", &R::totalOrders),       field("total_revenue", &R::totalRevenue, QuoteMoney{}),
            field("unpaid_count", &R::unpaidCount),       field("unpaid_amount", &R::unpaidAmount, QuoteMoney{}),
            field("needs_export", &R::needsExport),       field("needs_attention", &R::needsAttention),
            field("finished_active", &R::finishedActive), field("this_month", &R::thisMonth),
        };
    }
};

}  // namespace calvora
