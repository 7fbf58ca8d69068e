#include "data/models/drawing/drawing_custom_item.h"

#include "data/models/drawing/drawing_record_io.h"

#include <cmath>

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(DrawingCustomItem)

QString DrawingCustomItem::resolvedPricingMode() const {
    if (pricingMode == QLatin1String("per_area"))
        return QStringLiteral("per_area");
    if (pricingMode == QLatin1String("percentage") || isPercentage)
        return QStringLiteral("percentage");
    return QStringLiteral("fixed");
}

double DrawingCustomItem::amountWithBase(double base) const {
    const QString mode = resolvedPricingMode();
    const auto count = static_cast<double>(quantity);
    double amount = 0.0;
    if (mode == QLatin1String("per_area"))
        amount = areaQuantity.value_or(0.0) * unitPrice;
    else if (mode == QLatin1String("percentage"))
        amount = base * (unitPrice / 100.0) * count;
    else
        amount = count * unitPrice;
    // std::round rounds halves away from zero.
    amount = std::round(amount * 100.0) / 100.0;
    return type == QLatin1String("credit") ? -amount : amount;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(DrawingCustomItem)

}  // namespace calvora
