#include "data/models/pricing/cutout_price.h"

#include <algorithm>

namespace calvora {

CALVORA_PRICING_RECORD_JSON(CutoutInventoryPiece)
CALVORA_PRICING_RECORD_JSON(CutoutPriceSize)
CALVORA_PRICING_RECORD_JSON(CutoutShortcut)
CALVORA_PRICING_RECORD_JSON(CutoutPriceType)

bool isDefaultFromPivot(const Json& pivot) {
    if (!pivot.is_object())
        return false;
    const auto it = pivot.find("is_default");
    if (it == pivot.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() == 1.0;
    if (it->is_string())
        return it->get_ref<const std::string&>() == "1";
    return false;
}

QString CutoutShortcut::fullName() const {
    if (brand && model)
        return *brand + QLatin1Char(' ') + *model + QStringLiteral(" - ") + name;
    if (brand)
        return *brand + QStringLiteral(" - ") + name;
    return name;
}

QList<CutoutPriceSize> CutoutPriceType::sortedSizes() const {
    QList<CutoutPriceSize> sorted = sizes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CutoutPriceSize& a, const CutoutPriceSize& b) { return a.sortOrder < b.sortOrder; });
    return sorted;
}

double CutoutPriceType::getPriceForDimensions(double width, double length) const {
    if (!useSizePricing || sizes.isEmpty())
        return priceEach;
    const QList<CutoutPriceSize> tiers = sortedSizes();
    for (const auto& tier : tiers) {
        if (width >= tier.minWidth && length >= tier.minLength && (!tier.maxWidth || width <= *tier.maxWidth) &&
            (!tier.maxLength || length <= *tier.maxLength))
            return tier.priceEach;
    }
    return tiers.last().priceEach;
}

std::optional<double> CutoutPriceType::priceForMaterialType(const std::optional<QString>& materialTypeId) const {
    if (!materialTypeId || priceUnit != QLatin1String("each"))
        return std::nullopt;
    if (const Json* entry = catalogOverrideEntry(materialOverrides, materialTypeId))
        return catalogOverrideNumber(*entry, "price_each");
    return std::nullopt;
}

std::optional<double> CutoutPriceType::costForMaterialType(const std::optional<QString>& materialTypeId) const {
    if (const Json* entry = catalogOverrideEntry(materialOverrides, materialTypeId)) {
        if (const auto cost = catalogOverrideNumber(*entry, "cost_each"))
            return cost;
    }
    return costEach;
}

std::optional<CutoutPriceType> defaultCutoutTypeFor(const QList<CutoutPriceType>& types, CutoutCategory category,
                                                    const OrderedMap<QString, QString>& defaults) {
    const auto key = enumToJsonText(category);
    const QString wanted =
        defaults.value(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()))).trimmed().toLower();
    const CutoutPriceType* first = nullptr;
    for (const auto& type : types) {
        if (!type.isActive || type.cutoutCategory != category)
            continue;
        if (!wanted.isEmpty() && type.name.trimmed().toLower() == wanted)
            return type;
        if (!first)
            first = &type;
    }
    if (first)
        return *first;
    return std::nullopt;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(CutoutInventoryPiece)
CALVORA_DEFINE_RECORD_FUNCTIONS(CutoutPriceSize)
CALVORA_DEFINE_RECORD_FUNCTIONS(CutoutShortcut)
CALVORA_DEFINE_RECORD_FUNCTIONS(CutoutPriceType)

}  // namespace calvora
