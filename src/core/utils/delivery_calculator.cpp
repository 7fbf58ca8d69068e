#include "core/utils/delivery_calculator.h"

#include <QString>

#include <cmath>

namespace calvora {

namespace {

std::optional<double> deliveryNumber(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (it->is_number()) {
        const double value = it->get<double>();
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    if (it->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(it->get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

}  // namespace

DeliveryPricing DeliveryPricing::fromJson(const Json& deliveryOptions) {
    DeliveryPricing pricing;
    if (!deliveryOptions.is_object())
        return pricing;
    pricing.deliveryFee = deliveryNumber(deliveryOptions, "delivery_fee");
    pricing.sizeSurchargePerSqft = deliveryNumber(deliveryOptions, "delivery_size_surcharge_per_sqft");
    pricing.weightSurchargePerLb = deliveryNumber(deliveryOptions, "delivery_weight_surcharge_per_lb");
    if (const auto weight = deliveryNumber(deliveryOptions, "delivery_default_weight_per_sqft"))
        pricing.defaultWeightPerSqft = *weight;
    return pricing;
}

double DeliveryCalculator::calculate(const DeliveryPricing& options, std::optional<double> squareFeet) {
    double charge = options.deliveryFee.value_or(0);
    const bool hasArea = squareFeet && *squareFeet > 0;
    if (hasArea && options.sizeSurchargePerSqft.value_or(0) > 0)
        charge += *squareFeet * *options.sizeSurchargePerSqft;
    if (hasArea && options.weightSurchargePerLb.value_or(0) > 0)
        charge += *squareFeet * options.defaultWeightPerSqft * *options.weightSurchargePerLb;
    return charge;
}

}  // namespace calvora
