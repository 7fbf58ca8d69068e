#pragma once

// The small records a quote carries in its lists: its priced lines (QuoteLineItem), the
// charges and credits typed in by hand (QuoteCustomItem) and the openings of the sent
// quote (QuoteView). Copies with changed fields are a copy plus assignments.
#include "data/models/quote/quote_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct QuoteLineItem {
    // "material", "edge", "cutout", "sink_cutout", "product", "other", ...
    std::optional<QString> type;
    QString name;
    double qty = 1.0;  // text that does not parse reads as 0.0, not 1.0
    double unitPrice = 0.0;
    double total = 0.0;
    bool hiddenOnQuote = false;
    std::optional<QString> unit;                    // "each" for counted items
    QString discountType = QStringLiteral("none");  // with "percentage" discountValue is a percentage
    double discountValue = 0.0;
    bool allowDiscount = true;
    bool editablePriceOnQuote = true;
    std::optional<QString> taxCategory;
    double taxRate = 0.0;
    double taxAmount = 0.0;
    bool isTaxable = true;
    std::optional<QString> areaName;  // the drawing area of the line
    std::optional<QString> areaId;
    qint64 areaUnits = 1;

    static QuoteLineItem fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteLineItem);
    static constexpr std::string_view recordName = "QuoteLineItem";
    static constexpr auto fields() {
        using R = QuoteLineItem;
        return std::tuple{
            field("type", &R::type),
            field("name", &R::name),
            field("qty", &R::qty, QuoteMoney{}),
            field("unit_price", &R::unitPrice, QuoteMoney{}),
            field("total", &R::total, QuoteMoney{}),
            field("hidden_on_quote", &R::hiddenOnQuote),
            field("unit", &R::unit),
            field("discount_type", &R::discountType),
            field("discount_value", &R::discountValue, QuoteMoney{}),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_category", &R::taxCategory),
            field("tax_rate", &R::taxRate, QuoteMoney{}),
            field("tax_amount", &R::taxAmount, QuoteMoney{}),
            field("is_taxable", &R::isTaxable),
            field("area_name", &R::areaName),
            field("area_id", &R::areaId),
            field("area_units", &R::areaUnits),
        };
    }
};

// A charge or credit typed in by hand. Its amount is unitPrice times quantity, counted
// and shown negative for a credit.
struct QuoteCustomItem {
    QString id;
    QString name;
    QString description;
    qint64 quantity = 1;
    double unitPrice = 0.0;
    QString type = QStringLiteral("charge");  // "charge" or "credit"
    std::optional<QString> areaId;

    static QuoteCustomItem fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteCustomItem);
    static constexpr std::string_view recordName = "QuoteCustomItem";
    static constexpr auto fields() {
        using R = QuoteCustomItem;
        return std::tuple{
            field("id", &R::id),
            field("name", &R::name),
            field("description", &R::description),
            field("quantity", &R::quantity),
            field("unit_price", &R::unitPrice, QuoteMoney{}),
            field("type", &R::type),
            field("area_id", &R::areaId),
        };
    }
};

// One opening of the sent quote by a viewer.
struct QuoteView {
    std::optional<QString> id;
    std::optional<QString> source;  // "portal", "api", "client_portal" or any other text
    std::optional<QString> ipAddress;
    std::optional<QString> viewerEmail;
    std::optional<DateTime> viewedAt;

    static QuoteView fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteView);
    static constexpr std::string_view recordName = "QuoteView";
    static constexpr auto fields() {
        using R = QuoteView;
        return std::tuple{
            field("id", &R::id),
            field("source", &R::source),
            field("ip_address", &R::ipAddress),
            field("viewer_email", &R::viewerEmail),
            field("viewed_at", &R::viewedAt),
        };
    }
};

}  // namespace calvora
