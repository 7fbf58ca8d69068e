#include "data/models/pricing/edge_profile_price.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(EdgeProfilePrice)
CALVORA_PRICING_RECORD_JSON(MiteredEdgePrice)
CALVORA_PRICING_RECORD_JSON(ApplianceEdgePrice)

namespace {

template <class T>
T edgeOverrideOr(const SharedJson& overrides, const std::optional<QString>& materialId, std::string_view key, T own) {
    if (const Json* entry = catalogOverrideEntry(overrides, materialId)) {
        if (const auto value = catalogOverrideNumber(*entry, key))
            return *value;
    }
    return own;
}

}  // namespace

std::optional<double> EdgeProfilePrice::costForMaterial(const std::optional<QString>& materialId) const {
    return edgeOverrideOr(materialOverrides, materialId, "cost_per_linear_ft", costPerLinearFt);
}

bool MiteredEdgePrice::isPricedPerPiece() const {
    return pricingMode == MiteredPricingMode::perPiece && miteredType == MiteredType::edge;
}

bool MiteredEdgePrice::isPricedPerPieceSqft() const {
    return pricingMode == MiteredPricingMode::perSqft && miteredType == MiteredType::edge;
}

double MiteredEdgePrice::totalPricePerLinearFt() const {
    if (isPricedByPiece())
        return 0.0;
    return cutPricePerLinearFt + installationPricePerLinearFt + fabricationPricePerLinearFt;
}

std::optional<double> MiteredEdgePrice::costForMaterial(const std::optional<QString>& materialId) const {
    return edgeOverrideOr(materialOverrides, materialId, "cost_per_linear_ft", costPerLinearFt);
}

double MiteredEdgePrice::pricePerPieceForMaterial(const std::optional<QString>& materialId) const {
    return edgeOverrideOr(materialOverrides, materialId, "price_per_piece", pricePerPiece);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(EdgeProfilePrice)
CALVORA_DEFINE_RECORD_FUNCTIONS(MiteredEdgePrice)
CALVORA_DEFINE_RECORD_FUNCTIONS(ApplianceEdgePrice)

}  // namespace calvora
