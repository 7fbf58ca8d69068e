#include "core/format/slab_size_format.h"

#include "core/format/decimal_text.h"
#include "core/format/measurement_unit.h"
#include "core/format/number_parser.h"
#include "core/format/unit_converter.h"

#include <cmath>

namespace calvora {

std::optional<double> slabToInches(const QString& text, bool metric) {
    const auto value = parseLocalizedDouble(text.trimmed());
    if (!value)
        return std::nullopt;
    const MeasurementUnit unit = metric ? MeasurementUnit::metric : MeasurementUnit::imperial;
    return roundToDecimals(UnitConverter::toInches(unit, *value), 2);
}

QString slabFieldValue(std::optional<double> inches, bool metric) {
    // A size that is not a number is shown as no size rather than as "NaN".
    if (!inches || !std::isfinite(*inches) || *inches <= 0)
        return {};
    const MeasurementUnit unit = metric ? MeasurementUnit::metric : MeasurementUnit::imperial;
    return formatFixed(UnitConverter::fromInches(unit, *inches), 0);
}

}  // namespace calvora
