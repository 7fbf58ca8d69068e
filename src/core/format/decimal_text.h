#pragma once

#include <QString>

#include <optional>

namespace calvora {

// Decimal rounding that behaves as the user reads the number.
//
// A double such as 2.675 is stored as 2.67499999..., so rounding its binary value
// to two decimals gives 2.67 although the user typed and sees 2.675. Every fixed
// decimal form of the program therefore rounds the shortest decimal text that
// reads back as the same double ("2.675"), half away from zero: 2.675 gives 2.68,
// -2.675 gives -2.68, 0.125 gives 0.13.
struct DecimalParts {
    bool negative = false;
    QString integerDigits;   // no leading zeros; "0" for a magnitude below 1
    QString fractionDigits;  // exactly the requested count of digits
};

// The parts of a finite value rounded to `decimals` (0..20) decimals; nothing for
// NaN or an infinity. A value that rounds to zero is never negative ("-0.00" is
// not written).
std::optional<DecimalParts> roundedDecimalParts(double value, int decimals);

// The value with exactly `decimals` decimals after a ".", ASCII digits, a leading
// "-" when negative, no grouping: 1234.5 with 2 gives "1234.50". NaN gives "NaN",
// the infinities "Infinity" and "-Infinity".
QString formatFixed(double value, int decimals);

// The value rounded to `decimals` decimals as a double (the double nearest to the
// rounded decimal); NaN and the infinities are returned unchanged.
double roundToDecimals(double value, int decimals);

}  // namespace calvora
