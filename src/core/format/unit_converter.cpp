#include "core/format/unit_converter.h"

#include "core/format/decimal_text.h"
#include "core/format/unit_constants.h"

namespace calvora {

namespace {

QString lengthUnitName(MeasurementUnit unit) {
    return unit == MeasurementUnit::metric ? QStringLiteral("cm") : QStringLiteral("in");
}

}  // namespace

double UnitConverter::fromInches(MeasurementUnit unit, double inches) {
    return unit == MeasurementUnit::metric ? inches * unit_factors::kCentimetresPerInch : inches;
}

double UnitConverter::toInches(MeasurementUnit unit, double value) {
    return unit == MeasurementUnit::metric ? value * unit_factors::kInchesPerCentimetre : value;
}

double UnitConverter::fromSquareFeet(MeasurementUnit unit, double squareFeet) {
    return unit == MeasurementUnit::metric ? squareFeet * unit_factors::kSquareMetresPerSquareFoot : squareFeet;
}

QString UnitConverter::formatLength(double inches, MeasurementUnit unit) {
    return formatFixed(fromInches(unit, inches), 1) + u' ' + lengthUnitName(unit);
}

QString UnitConverter::formatDimensions(MeasurementUnit unit, double widthInches, double heightInches) {
    return formatFixed(fromInches(unit, widthInches), 0) + QStringLiteral(" x ") +
           formatFixed(fromInches(unit, heightInches), 0) + u' ' + lengthUnitName(unit);
}

QString UnitConverter::formatArea(MeasurementUnit unit, double squareFeet, int decimals) {
    return formatFixed(fromSquareFeet(unit, squareFeet), decimals) + u' ' +
           (unit == MeasurementUnit::metric ? QStringLiteral("m\u00B2") : QStringLiteral("ft\u00B2"));
}

}  // namespace calvora
