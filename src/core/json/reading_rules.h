#pragma once

// Named reading rules for field tables (record.h). Each takes the JSON value under a
// field's key (never absent or null when the kit calls it: those keep the default) and
// returns the field value. The tolerant rules never fail; the strict ones throw
// JsonReadError. Without a named rule a field is read by the strict rule of its type
// (ValueTraits): text only from JSON text, numbers only from JSON numbers, and so on.
#include "core/json/enum_table.h"
#include "core/json/json.h"
#include "core/json/json_read_error.h"
#include "core/json/ordered_map.h"
#include "core/json/value_traits.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// ---- tolerant numbers and flags (numbers and flags given as text are accepted) ----------

// Tolerant number rule: a JSON number gives its value; a text is parsed as a decimal
// number (white space around it ignored; an exponent, "NaN" and "Infinity" with an
// optional sign accepted); null, any other text and any other value give 0. Serves as
// well for money fields whose junk reads as 0.0.
struct StringToDoubleConverter {
    static double fromJson(const Json& value);
    static Json toJson(double value) { return value; }
};

// Tolerant optional number rule: as above, but null, a text that does not parse and any
// other value give no value.
struct StringToDoubleNullableConverter {
    static std::optional<double> fromJson(const Json& value);
    static Json toJson(const std::optional<double>& value) { return value ? Json(*value) : Json(); }
};

// Tolerant flag rule: a JSON flag gives itself; a text gives true when its lower-case
// form is exactly "true" or it is exactly "1" (nothing is trimmed: " true" and "1.0" give
// false); a number gives true when not zero; anything else gives false.
struct StringToBoolConverter {
    static bool fromJson(const Json& value);
    static Json toJson(bool value) { return value; }
};

// Tolerant integer rule: a JSON integer gives itself, a real its value cut toward zero;
// a text is parsed as a whole number in decimal or as hexadecimal after "0x" (white space
// around it ignored; "12.5" does not parse); anything else gives 0. Values beyond the
// 64-bit range are held at its ends.
struct StringToIntConverter {
    static qint64 fromJson(const Json& value);
    static Json toJson(qint64 value) { return value; }
};

// Optional-number reader that goes through the value's text form: null gives no value;
// any other value is turned into its text and parsed as a decimal number; junk gives no
// value. Gives the same results as StringToDoubleNullableConverter.
std::optional<double> doubleFromJsonNullable(const Json& value);

// null gives 0; a number gives it cut toward zero; a text the integer it spells in
// decimal (white space around it ignored), else 0; anything else 0.
qint64 parseIntOrZero(const Json& value);
// As parseIntOrZero, but null, junk text and other kinds give no value.
std::optional<qint64> parseIntNullable(const Json& value);

// ---- ids: any value as its text form ------------------------------------------------

// Text form of any value: a text unchanged, an integer its decimal digits, a real its
// shortest round-trip form with ".0" for whole values ("42.0"), a flag "true"/"false";
// null gives the four-letter text "null".
QString idFromJson(const Json& value);
// As idFromJson, but null gives the empty text.
QString idOrEmptyFromJson(const Json& value);
// As idFromJson, but null gives no value.
std::optional<QString> nullableIdFromJson(const Json& value);
// The id-as-text rule of the quote records; the same results as nullableIdFromJson.
std::optional<QString> parseStringNullable(const Json& value);
// An array gives the text forms of its elements (as idFromJson); anything else gives an
// empty list.
QList<QString> parseStringList(const Json& value);

// ---- maps that drop what they cannot read ------------------------------------------------

// Number map rule: anything but a JSON object gives an empty map; otherwise, in order, a
// number value is kept as a real, a text value is parsed as by StringToDoubleConverter and
// dropped when it does not parse, and any other value (null included) is dropped.
OrderedMap<QString, double> parseDoubleMap(const Json& value);

// Flag map rule: anything but a JSON object gives an empty map; otherwise, in order, a
// flag is kept, a number is true when not zero, a text is lower-cased and trimmed and then
// "true"/"1" give true and "false"/"0" false, and anything else drops the entry.
OrderedMap<QString, bool> parseBoolMap(const Json& value);

// ---- strict shapes ---------------------------------------------------------------------

// The value must be a JSON object, kept as read.
Json strictObject(const Json& value);

// A list read element by element with `rule` (a function, callable or converter type);
// the value must be a JSON array. listOf(strictObject) reads a list of JSON objects.
template <class Rule>
constexpr auto listOf(Rule rule) {
    return [rule](const Json& value) {
        using T = std::remove_cvref_t<decltype(json_detail::invokeRule(rule, value))>;
        if (!value.is_array())
            json_detail::throwTypeError("an array", value);
        const auto& array = value.get_ref<const Json::array_t&>();
        QList<T> out;
        out.reserve(static_cast<qsizetype>(array.size()));
        for (std::size_t i = 0; i < array.size(); ++i) {
            try {
                out.append(json_detail::invokeRule(rule, array[i]));
            } catch (JsonReadError& e) {
                e.prependIndex(static_cast<qsizetype>(i));
                throw;
            }
        }
        return out;
    };
}

// A map from text read entry by entry with `rule`; the value must be a JSON object.
template <class Rule>
constexpr auto mapOf(Rule rule) {
    return [rule](const Json& value) {
        using T = std::remove_cvref_t<decltype(json_detail::invokeRule(rule, value))>;
        if (!value.is_object())
            json_detail::throwTypeError("an object", value);
        OrderedMap<QString, T> out;
        for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
            const QString k = json_detail::textOf(key);
            try {
                out.insert(k, json_detail::invokeRule(rule, element));
            } catch (JsonReadError& e) {
                e.prependKey(k);
                throw;
            }
        }
        return out;
    };
}

// ---- enumerations ------------------------------------------------------------------------

// An enumeration read leniently: a JSON text that matches a member gives it; any other
// value gives `fallback` (absent and null keep the field's default).
template <TabledEnum E>
constexpr auto enumOr(E fallback) {
    return [fallback](const Json& value) -> E {
        if (value.is_string()) {
            if (const auto e = enumFromJsonText<E>(value.get_ref<const std::string&>()))
                return *e;
        }
        return fallback;
    };
}

}  // namespace calvora
