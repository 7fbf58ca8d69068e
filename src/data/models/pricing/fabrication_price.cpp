#include "data/models/pricing/fabrication_price.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(FabricationPrice)
CALVORA_PRICING_RECORD_JSON(InstallationPrice)
CALVORA_PRICING_RECORD_JSON(CombinedFabInstallConfig)

namespace {

double labourPriceFor(const SharedJson& overrides, const std::optional<QString>& materialId, double own) {
    if (const Json* entry = catalogOverrideEntry(overrides, materialId)) {
        if (const auto price = catalogOverrideNumber(*entry, "price_per_sqft"))
            return *price;
    }
    return own;
}

// The cost override reads "number or absent": junk gives none rather than the own value.
std::optional<double> labourCostFor(const SharedJson& overrides, const std::optional<QString>& materialId,
                                    const std::optional<double>& own) {
    if (const Json* entry = catalogOverrideEntry(overrides, materialId)) {
        const auto it = entry->find("cost_per_sqft");
        if (it != entry->end() && !it->is_null())
            return CatalogParseDoubleNullable::fromJson(*it);
    }
    return own;
}

}  // namespace

double FabricationPrice::getPriceForMaterial(const std::optional<QString>& materialId) const {
    return labourPriceFor(materialOverrides, materialId, pricePerSqft);
}

std::optional<double> FabricationPrice::costForMaterial(const std::optional<QString>& materialId) const {
    return labourCostFor(materialOverrides, materialId, costPerSqft);
}

double InstallationPrice::getPriceForMaterial(const std::optional<QString>& materialId) const {
    return labourPriceFor(materialOverrides, materialId, pricePerSqft);
}

std::optional<double> InstallationPrice::costForMaterial(const std::optional<QString>& materialId) const {
    return labourCostFor(materialOverrides, materialId, costPerSqft);
}

double InstallationPrice::calculateDistanceCharge(double distanceMiles) const {
    if (!pricePerMile || *pricePerMile == 0)
        return 0.0;
    const double billable = distanceMiles - freeMiles.value_or(0.0);
    return billable > 0 ? billable * *pricePerMile : 0.0;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(FabricationPrice)
CALVORA_DEFINE_RECORD_FUNCTIONS(InstallationPrice)
CALVORA_DEFINE_RECORD_FUNCTIONS(CombinedFabInstallConfig)

}  // namespace calvora
