#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace calvora {

// Thicknesses are stored in centimetres; thin material (porcelain, ultra-compact)
// is sold and typed in millimetres.

// "12mm" below 2 cm, "2cm", "3cm", "1.5cm"...; the empty text for none or a value
// not above 0. Numbers are trimmed: two decimals without trailing zeros.
QString thicknessLabelCm(std::optional<double> centimetres);
// The field text: the trimmed centimetres, or millimetres when inMillimetres
// (2 gives "20"); the empty text for none or a value not above 0.
QString thicknessFieldValue(std::optional<double> centimetres, bool inMillimetres);
// The typed thickness in centimetres (blanks trimmed, a decimal comma accepted;
// "20" in millimetres gives 2); none when unreadable.
std::optional<double> thicknessToCm(const QString& text, bool inMillimetres);
// Whether a brand of this material category key sells thicknesses in millimetres.
bool brandSellsInMm(const QString& categoryKey);
// The specifications that the name does not contain as whole words (letters and
// digits around them do not count: "12cm" does not contain "2cm"), compared
// without regard to case, in the given order and as given.
QStringList specsMissingFromName(const QString& name, const QStringList& specifications);

// Two decimals, then trailing zeros and a then-trailing point removed: 1.2 gives
// "1.2", 3 gives "3", 10 gives "10".
QString trimmedDecimal(double value);

}  // namespace calvora
