#pragma once

// The company's saved discounts (DiscountPreset), a contract template that may be chosen
// (ContractTemplateOption) and the quote information of a stage-move preview (QuoteInfo).
#include "data/models/quote/quote_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct DiscountPreset {
    QString id = QStringLiteral("null");
    QString companyId = QStringLiteral("null");
    QString name;
    QString type = QStringLiteral("fixed");  // "fixed" for an amount, "percentage" for a percentage
    double value = 0.0;
    std::optional<QString> color;
    bool isActive = true;
    qint64 sortOrder = 0;

    // Exactly "fixed"; every other type counts as a percentage where a preset is applied.
    bool isFixed() const { return type == QLatin1String("fixed"); }

    static DiscountPreset fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DiscountPreset);
    static constexpr std::string_view recordName = "DiscountPreset";
    static constexpr auto fields() {
        using R = DiscountPreset;
        return std::tuple{
            field("id", &R::id, idFromJson),         field("company_id", &R::companyId, idFromJson),
            field("name", &R::name).required(),      field("type", &R::type),
            field("value", &R::value, QuoteMoney{}), field("color", &R::color),
            field("is_active", &R::isActive),        field("sort_order", &R::sortOrder),
        };
    }
};

// One contract template that may be chosen; every key must hold text.
struct ContractTemplateOption {
    QString id;
    QString slug;
    QString name;

    static ContractTemplateOption fromJson(const Json& json);
};

// Whether the project of a stage move has a quote. The preview's "quote_number" and
// "quote_status" are not kept, but must be text or null.
struct QuoteInfo {
    bool hasQuote = false;

    static QuoteInfo fromJson(const Json& json);
};

}  // namespace calvora
