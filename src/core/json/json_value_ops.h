#pragma once

// Value operations on free-form JSON values, as records compare, hash and print them.
#include "core/json/json.h"

#include <QString>

#include <cstddef>

namespace calvora {

// Deep equality: objects by key whatever the order of their entries, arrays element by
// element in order, numbers by plain numeric value (the integer 1 equals the real 1.0,
// 0.0 equals -0.0, a NaN equals nothing), texts by their characters.
bool jsonEquals(const Json& a, const Json& b);

// A hash that agrees with jsonEquals (object entries hash independently of their order).
std::size_t jsonHash(const Json& value);

// The text form used by record text forms: texts without quotes, null as "null", reals
// as doubleToText gives them, arrays as "[a, b]", objects as "{key: value, ...}".
QString jsonTextForm(const Json& value);
void appendJsonTextForm(QString& out, const Json& value);

// "null", "flag", "integer", "real number", "text", "array" or "object", for messages.
QString jsonKindName(const Json& value);

}  // namespace calvora
