#pragma once

// Numbers to and from text the way the wire format and the text forms of records expect.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace calvora {

// The shortest decimal text that reads back as the same double, with at least one digit
// after the point for magnitudes in [1e-6, 1e21) ("1.0", "0.6", "-0.0"), exponent form
// otherwise ("1e-7", "1e+21"), and "NaN", "Infinity", "-Infinity".
QString doubleToText(double value);

// Parses a decimal number: white space around it is ignored; an optional sign, digits
// with an optional decimal point (".5" and "5." included) and an optional exponent; or
// "NaN" / "Infinity" with an optional sign. Anything else gives no value.
std::optional<double> parseDecimalText(QStringView text);

enum class IntegerTextBase { Decimal, DecimalOrHex };

// Parses a whole number: white space around it is ignored, an optional sign, then decimal
// digits (or, with DecimalOrHex, hexadecimal digits after "0x"/"0X"). A decimal point, an
// exponent or a value outside the 64-bit range gives no value.
std::optional<qint64> parseIntegerText(QStringView text, IntegerTextBase base = IntegerTextBase::Decimal);

}  // namespace calvora
