#pragma once

#include <optional>

#include "core/json/json.h"

namespace calvora {

// The fields of a company's delivery options that price a delivery.
struct DeliveryPricing {
    std::optional<double> deliveryFee;
    std::optional<double> sizeSurchargePerSqft;
    std::optional<double> weightSurchargePerLb;
    double defaultWeightPerSqft = 18;  // pounds per square foot

    // From the company's "delivery_options" object; each value a number or numeric text.
    // Missing or unreadable values stay absent (the weight keeps its default).
    static DeliveryPricing fromJson(const Json& deliveryOptions);
};

class DeliveryCalculator {
public:
    DeliveryCalculator() = delete;

    // The base fee, plus a size surcharge per square foot and a weight surcharge per pound
    // (square feet × default weight), each only for positive square feet and a positive
    // surcharge.
    static double calculate(const DeliveryPricing& options, std::optional<double> squareFeet);
};

}  // namespace calvora
