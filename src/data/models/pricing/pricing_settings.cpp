#include "data/models/pricing/pricing_settings.h"

#include <cmath>

namespace calvora {

CALVORA_PRICING_RECORD_JSON(PricingSettings)

double PricingSettings::roundMeasurement(double value) const {
    const double step = roundMeasurementsTo;
    if (!(step > 0))
        return value;
    const double quotient = value / step;
    // The tolerance comes off the quotient, so that float noise alone (0.30000000000000004
    // over 0.1) does not move a value to the next step.
    const double steps = roundMeasurementsUp ? std::ceil(quotient - 1e-9) : std::round(quotient);
    return roundDecimalText(steps * step, 2);
}

bool PricingSettings::isMetric() const {
    return defaultUnit == QLatin1String("cm") || defaultUnit == QLatin1String("mm");
}

bool PricingSettings::sellsStoneBySlab() const {
    return defaultPricingModel == QStringLiteral("per_slab");
}

namespace {

double slabSizeInInches(const QString& unit, double size) {
    if (unit == QLatin1String("cm"))
        return size / 2.54;
    if (unit == QLatin1String("mm"))
        return size / 25.4;
    return size;
}

}  // namespace

double PricingSettings::defaultSlabWidthIn() const {
    return slabSizeInInches(defaultUnit, defaultSlabWidth);
}

double PricingSettings::defaultSlabLengthIn() const {
    return slabSizeInInches(defaultUnit, defaultSlabLength);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(PricingSettings)

}  // namespace calvora
