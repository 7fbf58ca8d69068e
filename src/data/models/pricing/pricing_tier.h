#pragma once

// Customer price levels (PricingTier) and the price of one material in one tier
// (TierPriceEntry). The tier marked default applies to clients without a tier.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct PricingTier {
    QString id = QStringLiteral("null");
    QString companyId = QStringLiteral("null");
    QString name;
    QString slug;  // the tier's short key
    std::optional<QString> description;
    qint64 sortOrder = 0;
    bool isDefault = false;
    bool isActive = true;
    std::optional<QString> createdAt;  // kept as sent, not parsed
    std::optional<QString> updatedAt;  // kept as sent, not parsed

    static PricingTier fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(PricingTier);
    static constexpr std::string_view recordName = "PricingTier";
    static constexpr auto fields() {
        using R = PricingTier;
        return std::tuple{
            field("id", &R::id, idFromJson),       field("company_id", &R::companyId, idFromJson),
            field("name", &R::name).required(),    field("slug", &R::slug).required(),
            field("description", &R::description), field("sort_order", &R::sortOrder),
            field("is_default", &R::isDefault),    field("is_active", &R::isActive),
            field("created_at", &R::createdAt),    field("updated_at", &R::updatedAt),
        };
    }
};

struct TierPriceEntry {
    QString pricingTierId = QStringLiteral("null");
    std::optional<QString> tierName;
    std::optional<QString> tierSlug;
    bool isDefault = false;               // the entry belongs to the default tier
    std::optional<double> pricePerSqft;   // a JSON number only
    std::optional<double> pricePerSlab;   // a JSON number only
    std::optional<QString> pricingModel;  // "per_sqft" or "per_slab" in practice, not checked
    std::optional<QString> id;

    static TierPriceEntry fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(TierPriceEntry);
    static constexpr std::string_view recordName = "TierPriceEntry";
    static constexpr auto fields() {
        using R = TierPriceEntry;
        return std::tuple{
            field("pricing_tier_id", &R::pricingTierId, idFromJson),
            field("tier_name", &R::tierName),
            field("tier_slug", &R::tierSlug),
            field("is_default", &R::isDefault),
            field("price_per_sqft", &R::pricePerSqft),
            field("price_per_slab", &R::pricePerSlab),
            field("pricing_model", &R::pricingModel),
            field("id", &R::id, nullableIdFromJson),
        };
    }
};

}  // namespace calvora
