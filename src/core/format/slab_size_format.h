#pragma once

#include <QString>

#include <optional>

namespace calvora {

// Slab sizes are stored in inches; a metric shop types and reads centimetres.

// The typed size in inches, rounded to 2 decimals: the number (blanks trimmed, a
// decimal comma accepted) as inches, or centimetres when metric (160 gives 62.99).
// Unreadable text gives none.
std::optional<double> slabToInches(const QString& text, bool metric);

// The field text of a stored size: whole inches, or whole centimetres when metric
// (63 gives "160"); the empty text for none or a size not above 0.
QString slabFieldValue(std::optional<double> inches, bool metric);

}  // namespace calvora
