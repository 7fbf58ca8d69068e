#pragma once

// Reading rules of the quote and order records, beside the kit's own
// (core/json/reading_rules.h), and the macro that defines a record's fromJson and toJson
// in one translation unit.
//
// The records read snake_case keys only. Text, flag and whole-number fields are strict (a
// number given as text fails an integer field); only the money and optional real fields
// take numbers given as text, and only the id-as-text fields take ids given as numbers.
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// Money: a number, or text that spells one; anything else 0.0 (absent or null keep the
// field's default). Never fails.
using QuoteMoney = StringToDoubleConverter;

// Optional real: a number, or text that spells one; anything else none. Never fails.
using QuoteOptionalReal = StringToDoubleNullableConverter;

// A free-form JSON object kept as read; anything but an object fails the read.
SharedJson quoteObjectJson(const Json& value);

// A list of free-form JSON objects kept as read: an array whose every element is an
// object, else the read fails.
QList<SharedJson> quoteObjectList(const Json& value);

// A map from text to text: each key and value of a JSON object turned into its text form,
// in the object's order; any other value gives the empty map. Never fails.
OrderedMap<QString, QString> materialLayoutKeysFromJson(const Json& value);

// Rounds to cents the way a two-decimal text does: from the exact value of the double
// (1.005 is held as slightly less and gives 1.00), an exact half away from zero (0.125
// gives 0.13).
double roundToCents(double value);

}  // namespace calvora

#define CALVORA_QUOTE_RECORD_JSON(R)           \
    R R::fromJson(const Json& json) {          \
        return ::calvora::readRecord<R>(json); \
    }                                          \
    Json R::toJson() const {                   \
        return ::calvora::writeRecord(*this);  \
    }
