#pragma once

// Reading rules shared by the company, user and CRM records, beside the kit's own
// (core/json/reading_rules.h).
#include "core/json/record.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace calvora {

// A free-form JSON object kept as read (maps from text keys to any JSON value). The value
// must be an object; absent or null keeps the field's default (no map).
SharedJson objectJson(const Json& value);

// The same for a list of objects kept as read: an array whose every element is an object.
QList<SharedJson> objectList(const Json& value);

// The text form of a JSON value that is not text (the id rule): an integer gives its
// digits, a real its shortest form, a flag "true"/"false"; text stays as it is.
inline QString textFormOf(const Json& value) {
    return idFromJson(value);
}

// Lenient whole number (the backend's "intFromJson"): null gives none, a number is cut
// toward zero, a decimal integer text gives its value, anything else none ("12.5" too).
inline std::optional<qint64> intFromJson(const Json& value) {
    return parseIntNullable(value);
}

// Lenient real that must produce a value: a number, or text that spells one; anything
// else 0.0.
inline double doubleFromJsonRequired(const Json& value) {
    return StringToDoubleConverter::fromJson(value);
}

// Lenient optional real: a number, or text that spells one; anything else none.
inline std::optional<double> parseDoubleOrNull(const Json& value) {
    return StringToDoubleNullableConverter::fromJson(value);
}

// Any value's text form parsed as an ISO 8601 date-time; none for null and for text that
// does not parse (the lenient date reader of the back-office and bank-feed entries).
std::optional<DateTime> dateTimeFromTextForm(const Json& value);

// A hexadecimal integer with an optional sign ("ff", "-1A"); none for anything else,
// the empty text and values beyond 64 bits included.
std::optional<qint64> parseHexInteger(QStringView text);

// A colour as ARGB from hexadecimal digits after an optional "#" (the first "#" anywhere is
// dropped): six digits RRGGBB are opaque, eight are AARRGGBB, three RGB stand for RRGGBB;
// none for anything else, so that a short or empty text never becomes a colour nobody sees.
std::optional<quint32> argbFromHexText(QString text);

// Repairs numbers the backend sometimes sends as text: for each listed key whose value is
// text, the trimmed text becomes the integer it spells, else the real it spells, else
// null. Other values and absent keys stay as they are; the argument is not changed.
Json repairNumericText(const Json& object, std::initializer_list<std::string_view> keys, bool acceptHexIntegers);

}  // namespace calvora
