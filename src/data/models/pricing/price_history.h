#pragma once

// One logged change of a price of a catalogue item (a material colour or a drawing): who
// changed it, when and why.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

enum class PriceChangeType { created, updated, deleted, restored };

constexpr auto enumTable(PriceChangeType) {
    return makeEnumTable<PriceChangeType>("PriceChangeType", {
                                                                 {PriceChangeType::created, "created"},
                                                                 {PriceChangeType::updated, "updated"},
                                                                 {PriceChangeType::deleted, "deleted"},
                                                                 {PriceChangeType::restored, "restored"},
                                                             });
}

struct PriceHistory {
    QString id = QStringLiteral("null");
    QString historyableType;  // "material_color" or "countertop_drawing"
    QString historyableId;
    std::optional<QString> priceListId;
    QString fieldName;
    std::optional<double> oldValue;
    std::optional<double> newValue;
    PriceChangeType changeType = PriceChangeType::created;
    std::optional<QString> changedBy;  // the user's id
    std::optional<QString> changedByName;
    std::optional<QString> changeReason;
    std::optional<DateTime> createdAt;
    SharedJson priceList;  // the price list the change belongs to, as read

    static PriceHistory fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(PriceHistory);
    static constexpr std::string_view recordName = "PriceHistory";
    static constexpr auto fields() {
        using R = PriceHistory;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("historyable_type", &R::historyableType).required(),
            field("historyable_id", &R::historyableId).required(),
            field("price_list_id", &R::priceListId, nullableIdFromJson),
            field("field_name", &R::fieldName).required(),
            field("old_value", &R::oldValue, CatalogParseDoubleNullable{}),
            field("new_value", &R::newValue, CatalogParseDoubleNullable{}),
            field("change_type", &R::changeType).required(),
            field("changed_by", &R::changedBy, nullableIdFromJson),
            field("changed_by_name", &R::changedByName),
            field("change_reason", &R::changeReason),
            field("created_at", &R::createdAt),
            field("price_list", &R::priceList, catalogObjectJson),
        };
    }
};

}  // namespace calvora
