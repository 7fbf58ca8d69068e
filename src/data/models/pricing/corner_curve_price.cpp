#include "data/models/pricing/corner_curve_price.h"

#include <algorithm>

namespace calvora {

CALVORA_PRICING_RECORD_JSON(CornerCurvePriceRange)
CALVORA_PRICING_RECORD_JSON(CornerCurvePriceType)

QList<CornerCurvePriceRange> CornerCurvePriceType::sortedRanges() const {
    QList<CornerCurvePriceRange> sorted = ranges;
    std::stable_sort(sorted.begin(), sorted.end(), [](const CornerCurvePriceRange& a, const CornerCurvePriceRange& b) {
        return a.sortOrder < b.sortOrder;
    });
    return sorted;
}

namespace {

// A bound or price of a per-material range: a number, or none for absent or null; anything
// else (a number given as text included) fails.
std::optional<double> cornerTableNumber(const Json& entry, const char* key, qsizetype index) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return std::nullopt;
    try {
        return ValueTraits<double>::read(*it);
    } catch (JsonReadError& e) {
        e.prependKey(QString::fromLatin1(key));
        e.prependIndex(index);
        e.prependKey(QStringLiteral("ranges"));
        throw;
    }
}

}  // namespace

double CornerCurvePriceType::getPriceForSize(const std::optional<QString>& materialId, double size,
                                             double length) const {
    switch (pricingMethod) {
        case CurvePricingMethod::flatRate:
            return flatRatePrice.value_or(0.0);
        case CurvePricingMethod::linear:
            return pricePerLinearUnit.value_or(0.0) * length;
        case CurvePricingMethod::sizeRange:
            break;
    }

    if (const Json* entry = catalogOverrideEntry(materialOverrides, materialId)) {
        const auto table = entry->find("ranges");
        if (table != entry->end() && !table->is_null()) {
            if (!table->is_array()) {
                try {
                    json_detail::throwTypeError("an array", *table);
                } catch (JsonReadError& e) {
                    e.prependKey(QStringLiteral("ranges"));
                    throw;
                }
            }
            const auto& rows = table->get_ref<const Json::array_t&>();
            if (!rows.empty()) {
                // Upper bounds are exclusive in a per-material table.
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const auto index = static_cast<qsizetype>(i);
                    if (!rows[i].is_object()) {
                        try {
                            json_detail::throwTypeError("an object", rows[i]);
                        } catch (JsonReadError& e) {
                            e.prependIndex(index);
                            e.prependKey(QStringLiteral("ranges"));
                            throw;
                        }
                    }
                    const double min = cornerTableNumber(rows[i], "min_size", index).value_or(0.0);
                    const auto max = cornerTableNumber(rows[i], "max_size", index);
                    const auto price = cornerTableNumber(rows[i], "price_each", index);
                    if (size >= min && (!max || size < *max))
                        return price.value_or(0.0);
                }
                return cornerTableNumber(rows.back(), "price_each", static_cast<qsizetype>(rows.size() - 1))
                    .value_or(0.0);
            }
        }
    }

    const QList<CornerCurvePriceRange> sorted = sortedRanges();
    for (const auto& range : sorted) {
        if (size >= range.minSize && (!range.maxSize || size <= *range.maxSize))
            return range.priceEach;
    }
    return sorted.isEmpty() ? 0.0 : sorted.last().priceEach;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(CornerCurvePriceRange)
CALVORA_DEFINE_RECORD_FUNCTIONS(CornerCurvePriceType)

}  // namespace calvora
