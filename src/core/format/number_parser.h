#pragma once

#include <QString>

#include <optional>

namespace calvora {

// Numbers as users type them: a decimal comma or point ("2,75", " 2.75 "), an
// optional sign and exponent. Thousands separators are not read ("1,234.5" is
// unreadable), nor "NaN", "Infinity" or a value too large for a double. Unreadable
// text gives none, never an error.
std::optional<double> parseLocalizedDouble(const QString& text);

// A measurement as typed, in inches when the user types inches: a decimal number
// ("36.5", "36,5"), a fraction ("3/8") or a whole number with a fraction
// ("36 1/2", "36-1/2", "36.5 1/4"). A fraction over 0 gives none.
std::optional<double> parseMeasurement(const QString& text);

// Inches as a workshop reads them: whole numbers as digits ("36"), a fraction in
// halves down to sixteenths when one lies within 0.005 ("36-1/2", "3/8",
// "12-15/16"), else one decimal ("36.3"). A negative measurement is its magnitude
// with a leading "-"; NaN gives "NaN" and the infinities "Infinity"/"-Infinity".
QString formatImperialMeasurement(double inches);

}  // namespace calvora
