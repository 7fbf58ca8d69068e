#pragma once

// Reading rules of the price catalogue records, beside the kit's own
// (core/json/reading_rules.h), and the macro that defines a record's fromJson and toJson
// in one translation unit.
//
// The catalogue records read snake_case keys only. Text, flag and whole-number fields are
// strict (a whole-number field takes any JSON number and drops its fraction); numbers given
// as text are accepted only by the tolerant number rules below.
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// parseDouble: a number, or text that spells one (white space around it allowed); anything
// else 0. Absent or null keep the field's default.
using CatalogParseDouble = StringToDoubleConverter;

// parseDoubleNullable: as above, but none wherever parseDouble gives 0 for want of a number.
using CatalogParseDoubleNullable = StringToDoubleNullableConverter;

// parseNullableDouble: null gives none; any other value parseDouble of it, so junk text
// gives 0, not none.
struct CatalogNullableParseDouble {
    static std::optional<double> fromJson(const Json& value);
    static Json toJson(const std::optional<double>& value) { return value ? Json(*value) : Json(); }
};

// parseBool: a flag unchanged; an integer true when not 0; a text true when, lower-cased,
// it is "true" or "1"; anything else (a real number included) false.
bool catalogParseBool(const Json& value);

// A copy of the object with the entries of its "pivot" object written over it (the pivot's
// win); the object itself when "pivot" is not an object.
Json flattenPivot(const Json& object);

// A free-form JSON object kept as read; anything but an object fails the read.
SharedJson catalogObjectJson(const Json& value);

// parseStringMap: a JSON object gives its entries in order, those with a null value
// dropped, keys and values as their text forms; anything else the empty map.
OrderedMap<QString, QString> parseStringMap(const Json& value);

// Reads `key` of a JSON object held as read, as a number or a text that spells one; none when
// the holder is no object, or the key is absent, null or anything that is not a number (an
// override that cannot be read leaves the item's own value in force).
std::optional<double> catalogOverrideNumber(const Json& holder, std::string_view key);

// The entry under `materialId` of an override map, when the map is an object and the entry
// is itself an object; null otherwise.
const Json* catalogOverrideEntry(const SharedJson& overrides, const std::optional<QString>& materialId);

// Rounds to `digits` decimals the way a fixed-point text does: from the exact value of the
// double, an exact half away from zero.
double roundDecimalText(double value, int digits);

}  // namespace calvora

#define CALVORA_PRICING_RECORD_JSON(R)         \
    R R::fromJson(const Json& json) {          \
        return ::calvora::readRecord<R>(json); \
    }                                          \
    Json R::toJson() const {                   \
        return ::calvora::writeRecord(*this);  \
    }
