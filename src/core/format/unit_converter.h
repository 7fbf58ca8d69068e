#pragma once

#include "core/format/measurement_unit.h"

#include <QString>

namespace calvora {

// Stored lengths (inches) and areas (square feet) in the user's unit system:
// imperial keeps inches and square feet, metric shows centimetres and square
// metres. Text forms use a "." decimal point and no grouping.
class UnitConverter {
public:
    static double fromInches(MeasurementUnit unit, double inches);
    static double toInches(MeasurementUnit unit, double value);
    static double fromSquareFeet(MeasurementUnit unit, double squareFeet);

    // One decimal and the unit: "36.0 in", "91.4 cm".
    static QString formatLength(double inches, MeasurementUnit unit);
    // Both sides without decimals: "63 x 120 in", "160 x 305 cm".
    static QString formatDimensions(MeasurementUnit unit, double widthInches, double heightInches);
    // `decimals` decimals and the unit: "100.00 ft²", "9.29 m²".
    static QString formatArea(MeasurementUnit unit, double squareFeet, int decimals = 2);
};

}  // namespace calvora
