#pragma once

// How each kind of field value is read from JSON by default, written, compared, hashed and
// printed. The record kit (record.h) calls these through the field table; a new kind of
// value joins the kit by specialising ValueTraits<T> with the six static functions below.
//
//   static T read(const Json& v);                  // the strict default rule; v may be null
//   static Json write(const T& v);
//   static bool equals(const T& a, const T& b);        // as a field of a record
//   static bool elementEquals(const T& a, const T& b); // inside a list, map or JSON value
//   static std::size_t hash(const T& v);           // agrees with both equalities
//   static void appendText(QString& out, const T& v);  // the text form
//
// Equality follows the value rule of records: reals are equal when numerically equal or
// of the same bit pattern (0.0 == -0.0, a NaN equals a NaN of the same bits), but inside
// lists, maps and JSON values numbers compare plainly (a NaN equals nothing there, so a
// list holding one equals only the very same list); lists compare in order, maps by key
// whatever their order; a list or map shared by two copies is equal at once.
#include "core/json/boxed.h"
#include "core/json/date_time.h"
#include "core/json/enum_table.h"
#include "core/json/hash_utils.h"
#include "core/json/json.h"
#include "core/json/json_read_error.h"
#include "core/json/json_value_ops.h"
#include "core/json/number_text.h"
#include "core/json/ordered_map.h"
#include "core/json/shared_json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <bit>
#include <cmath>
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace calvora {

template <class T, class Enable = void>
struct ValueTraits;

// A record declares `static constexpr auto fields()` and `static constexpr
// std::string_view recordName` (see record.h).
template <class R>
concept Record = std::is_class_v<R> && requires {
    R::fields();
    { R::recordName } -> std::convertible_to<std::string_view>;
};

// A record whose reader, writer, equality, hash and text form are compiled once, in the
// record's own .cpp: its header declares them with CALVORA_RECORD_FUNCTIONS(R) inside the
// struct and the .cpp defines them with CALVORA_DEFINE_RECORD_FUNCTIONS(R) (record.h). A
// record holding it then calls those functions instead of instantiating the kit's
// templates for it (and for everything nested in it) again in every file; a nested record
// tree otherwise costs tens of megabytes of object code and a gigabyte of compiler memory
// per translation unit.
#define CALVORA_RECORD_FUNCTIONS(R)                   \
    static R kitRead(const ::calvora::Json& json);    \
    static ::calvora::Json kitWrite(const R& record); \
    static bool kitEquals(const R& a, const R& b);    \
    static std::size_t kitHash(const R& record);      \
    static void kitAppendText(QString& out, const R& record)

template <class R>
concept CompiledRecord = Record<R> && requires(const R& r, const Json& j, QString& out) {
    { R::kitRead(j) } -> std::same_as<R>;
    { R::kitWrite(r) } -> std::same_as<Json>;
    { R::kitEquals(r, r) } -> std::same_as<bool>;
    { R::kitHash(r) } -> std::same_as<std::size_t>;
    R::kitAppendText(out, r);
};

// Defined in record.h.
template <Record R>
R readRecord(const Json& json);
template <Record R>
Json writeRecord(const R& record);
template <Record R>
bool recordEquals(const R& a, const R& b);
template <Record R>
std::size_t recordHash(const R& record);
template <Record R>
void appendRecordText(QString& out, const R& record);

namespace json_detail {

[[noreturn]] void throwTypeError(const char* expected, const Json& got);
[[noreturn]] void throwIntegerRange(const Json& got);
[[noreturn]] void throwDateTimeFormat(const Json& got);

inline QString textOf(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline Json jsonText(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return Json(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

inline std::string stdKey(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

template <class T>
concept PlainInteger = std::integral<T> && !std::same_as<T, bool>;

// A reading rule is a function or callable T(const Json&), or a converter type with a
// static fromJson (and usually a static toJson).
template <class Rule>
concept ConverterType = requires(const Json& j) {
    Rule::fromJson(j);
};

template <class Rule>
decltype(auto) invokeRule(const Rule& rule, const Json& v) {
    if constexpr (ConverterType<Rule>)
        return Rule::fromJson(v);
    else
        return std::invoke(rule, v);
}

}  // namespace json_detail

// Free helpers over the traits.
template <class T>
bool valueEquals(const T& a, const T& b) {
    return ValueTraits<T>::equals(a, b);
}
template <class T>
std::size_t valueHash(const T& v) {
    return ValueTraits<T>::hash(v);
}
template <class T>
QString valueText(const T& v) {
    QString out;
    ValueTraits<T>::appendText(out, v);
    return out;
}

// ---- flags ---------------------------------------------------------------------------
template <>
struct ValueTraits<bool> {
    static bool read(const Json& v) {
        if (!v.is_boolean())
            json_detail::throwTypeError("a flag", v);
        return v.get_ref<const bool&>();
    }
    static Json write(bool v) { return v; }
    static bool equals(bool a, bool b) { return a == b; }
    static bool elementEquals(bool a, bool b) { return a == b; }
    static std::size_t hash(bool v) { return v ? 0x51ULL : 0x93ULL; }
    static void appendText(QString& out, bool v) { out += v ? QLatin1String("true") : QLatin1String("false"); }
};

// ---- integers: a JSON number, a real one cut toward zero; out of range fails -----------
template <class T>
struct ValueTraits<T, std::enable_if_t<json_detail::PlainInteger<T>>> {
    static T read(const Json& v) {
        if (v.is_number_unsigned()) {
            const auto u = v.get_ref<const Json::number_unsigned_t&>();
            if (u > static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max()))
                json_detail::throwIntegerRange(v);
            return static_cast<T>(u);
        }
        if (v.is_number_integer()) {
            const auto i = v.get_ref<const Json::number_integer_t&>();
            if (!std::in_range<T>(i))
                json_detail::throwIntegerRange(v);
            return static_cast<T>(i);
        }
        if (v.is_number_float()) {
            const double d = std::trunc(v.get_ref<const double&>());
            // [lo, hi) as powers of two, exact as doubles; a NaN fails both tests.
            const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lo = std::is_signed_v<T> ? -hi : 0.0;
            if (!(d >= lo && d < hi))
                json_detail::throwIntegerRange(v);
            return static_cast<T>(d);
        }
        json_detail::throwTypeError("an integer", v);
    }
    static Json write(T v) { return v; }
    static bool equals(T a, T b) { return a == b; }
    static bool elementEquals(T a, T b) { return a == b; }
    static std::size_t hash(T v) { return hashDouble(static_cast<double>(v)); }
    static void appendText(QString& out, T v) { out += QString::number(v); }
};

// ---- reals -------------------------------------------------------------------------------
template <>
struct ValueTraits<double> {
    static double read(const Json& v) {
        if (v.is_number_float())
            return v.get_ref<const double&>();
        if (v.is_number_unsigned())
            return static_cast<double>(v.get_ref<const Json::number_unsigned_t&>());
        if (v.is_number_integer())
            return static_cast<double>(v.get_ref<const Json::number_integer_t&>());
        json_detail::throwTypeError("a number", v);
    }
    static Json write(double v) { return v; }
    static bool equals(double a, double b) {
        return a == b || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    static bool elementEquals(double a, double b) { return a == b; }
    static std::size_t hash(double v) { return hashDouble(v); }
    static void appendText(QString& out, double v) { out += doubleToText(v); }
};

// ---- texts -------------------------------------------------------------------------------
template <>
struct ValueTraits<QString> {
    static QString read(const Json& v) {
        if (!v.is_string())
            json_detail::throwTypeError("a text", v);
        return json_detail::textOf(v.get_ref<const std::string&>());
    }
    static Json write(const QString& v) { return json_detail::jsonText(v); }
    static bool equals(const QString& a, const QString& b) { return a == b; }
    static bool elementEquals(const QString& a, const QString& b) { return a == b; }
    static std::size_t hash(const QString& v) { return qHash(v); }
    static void appendText(QString& out, const QString& v) { out += v; }
};

// ---- date-times: ISO 8601 text --------------------------------------------------------
template <>
struct ValueTraits<DateTime> {
    static DateTime read(const Json& v) {
        if (!v.is_string())
            json_detail::throwTypeError("a date-time text", v);
        const std::string& s = v.get_ref<const std::string&>();
        const auto parsed = DateTime::parseIso(json_detail::textOf(s));
        if (!parsed)
            json_detail::throwDateTimeFormat(v);
        return *parsed;
    }
    static Json write(const DateTime& v) { return json_detail::jsonText(v.toIsoString()); }
    static bool equals(const DateTime& a, const DateTime& b) { return a == b; }
    static bool elementEquals(const DateTime& a, const DateTime& b) { return a == b; }
    static std::size_t hash(const DateTime& v) { return qHash(v); }
    static void appendText(QString& out, const DateTime& v) { out += v.toString(); }
};

// ---- free-form JSON, kept as read --------------------------------------------------------
template <>
struct ValueTraits<Json> {
    static Json read(const Json& v) { return v; }
    static Json write(const Json& v) { return v; }
    static bool equals(const Json& a, const Json& b) { return jsonEquals(a, b); }
    static bool elementEquals(const Json& a, const Json& b) { return jsonEquals(a, b); }
    static std::size_t hash(const Json& v) { return jsonHash(v); }
    static void appendText(QString& out, const Json& v) { appendJsonTextForm(out, v); }
};

template <>
struct ValueTraits<SharedJson> {
    static SharedJson read(const Json& v) { return SharedJson(v); }
    static Json write(const SharedJson& v) { return v.get(); }
    static bool equals(const SharedJson& a, const SharedJson& b) {
        return (a.isSharedWith(b) && !a.get().is_number_float()) || jsonEquals(a.get(), b.get());
    }
    static bool elementEquals(const SharedJson& a, const SharedJson& b) { return equals(a, b); }
    static std::size_t hash(const SharedJson& v) { return jsonHash(v.get()); }
    static void appendText(QString& out, const SharedJson& v) { appendJsonTextForm(out, v.get()); }
};

// ---- enumerations with a table (enum_table.h) -----------------------------------------
namespace json_detail {
[[noreturn]] void throwEnumMissing(const QString& supported);
[[noreturn]] void throwEnumUnknown(const Json& got, const QString& supported);
}  // namespace json_detail

template <class E>
struct ValueTraits<E, std::enable_if_t<TabledEnum<E>>> {
    static E read(const Json& v) {
        if (v.is_null())
            json_detail::throwEnumMissing(enumSupportedValues<E>());
        if (v.is_string()) {
            if (const auto e = enumFromJsonText<E>(v.get_ref<const std::string&>()))
                return *e;
        }
        json_detail::throwEnumUnknown(v, enumSupportedValues<E>());
    }
    static Json write(E v) { return std::string(enumToJsonText(v)); }
    static bool equals(E a, E b) { return a == b; }
    static bool elementEquals(E a, E b) { return a == b; }
    static std::size_t hash(E v) {
        return hashCombine(hashText(enumTableOf<E>.typeName), static_cast<std::size_t>(static_cast<long long>(v)));
    }
    static void appendText(QString& out, E v) { out += enumTextForm(v); }
};

// ---- no value ----------------------------------------------------------------------------
template <class T>
struct ValueTraits<std::optional<T>> {
    using Inner = ValueTraits<T>;
    static std::optional<T> read(const Json& v) {
        if (v.is_null())
            return std::nullopt;
        return Inner::read(v);
    }
    static Json write(const std::optional<T>& v) { return v ? Inner::write(*v) : Json(); }
    static bool equals(const std::optional<T>& a, const std::optional<T>& b) {
        return a.has_value() == b.has_value() && (!a || Inner::equals(*a, *b));
    }
    static bool elementEquals(const std::optional<T>& a, const std::optional<T>& b) {
        return a.has_value() == b.has_value() && (!a || Inner::elementEquals(*a, *b));
    }
    static std::size_t hash(const std::optional<T>& v) { return v ? Inner::hash(*v) : 0x6e6f6e65ULL; }
    static void appendText(QString& out, const std::optional<T>& v) {
        if (v)
            Inner::appendText(out, *v);
        else
            out += QLatin1String("null");
    }
};

template <class T>
struct ValueTraits<Boxed<T>> {
    using Inner = ValueTraits<T>;
    static Boxed<T> read(const Json& v) {
        if (v.is_null())
            return {};
        return Boxed<T>(Inner::read(v));
    }
    static Json write(const Boxed<T>& v) { return v ? Inner::write(*v) : Json(); }
    static bool equals(const Boxed<T>& a, const Boxed<T>& b) {
        if (a.isSharedWith(b))
            return true;
        return a.has_value() == b.has_value() && (!a || Inner::equals(*a, *b));
    }
    static bool elementEquals(const Boxed<T>& a, const Boxed<T>& b) { return equals(a, b); }
    static std::size_t hash(const Boxed<T>& v) { return v ? Inner::hash(*v) : 0x6e6f6e65ULL; }
    static void appendText(QString& out, const Boxed<T>& v) {
        if (v)
            Inner::appendText(out, *v);
        else
            out += QLatin1String("null");
    }
};

// ---- lists -------------------------------------------------------------------------------
namespace json_detail {

template <class List, class T>
List readList(const Json& v) {
    if (!v.is_array())
        throwTypeError("an array", v);
    const auto& array = v.get_ref<const Json::array_t&>();
    List out;
    out.reserve(static_cast<qsizetype>(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        try {
            out.push_back(ValueTraits<T>::read(array[i]));
        } catch (JsonReadError& e) {
            e.prependIndex(static_cast<qsizetype>(i));
            throw;
        }
    }
    return out;
}

template <class T, class List>
Json writeList(const List& list) {
    Json out = Json::array();
    auto& array = out.get_ref<Json::array_t&>();
    array.reserve(static_cast<std::size_t>(list.size()));
    for (const auto& element : list)
        array.push_back(ValueTraits<T>::write(element));
    return out;
}

template <class T, class List>
bool listElementsEqual(const List& a, const List& b) {
    if (a.size() != b.size())
        return false;
    auto ib = b.begin();
    for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
        if (!ValueTraits<T>::elementEquals(*ia, *ib))
            return false;
    }
    return true;
}

template <class T, class List>
std::size_t listHash(const List& list) {
    std::size_t h = 0x6c697374ULL;
    for (const auto& element : list)
        h = hashCombine(h, ValueTraits<T>::hash(element));
    return h;
}

template <class T, class List>
void appendListText(QString& out, const List& list) {
    out += QLatin1Char('[');
    bool first = true;
    for (const auto& element : list) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        ValueTraits<T>::appendText(out, element);
    }
    out += QLatin1Char(']');
}

}  // namespace json_detail

template <class T>
struct ValueTraits<QList<T>> {
    static QList<T> read(const Json& v) { return json_detail::readList<QList<T>, T>(v); }
    static Json write(const QList<T>& v) { return json_detail::writeList<T>(v); }
    static bool equals(const QList<T>& a, const QList<T>& b) {
        // The very same stored list (a copy not changed since) is equal at once.
        if (a.size() == b.size() && a.constData() == b.constData())
            return true;
        return json_detail::listElementsEqual<T>(a, b);
    }
    static bool elementEquals(const QList<T>& a, const QList<T>& b) { return equals(a, b); }
    static std::size_t hash(const QList<T>& v) { return json_detail::listHash<T>(v); }
    static void appendText(QString& out, const QList<T>& v) { json_detail::appendListText<T>(out, v); }
};

template <class T>
struct ValueTraits<std::vector<T>> {
    static std::vector<T> read(const Json& v) { return json_detail::readList<std::vector<T>, T>(v); }
    static Json write(const std::vector<T>& v) { return json_detail::writeList<T>(v); }
    static bool equals(const std::vector<T>& a, const std::vector<T>& b) {
        return &a == &b || json_detail::listElementsEqual<T>(a, b);
    }
    static bool elementEquals(const std::vector<T>& a, const std::vector<T>& b) { return equals(a, b); }
    static std::size_t hash(const std::vector<T>& v) { return json_detail::listHash<T>(v); }
    static void appendText(QString& out, const std::vector<T>& v) { json_detail::appendListText<T>(out, v); }
};

// ---- insertion-ordered maps (JSON objects when the key is text) ---------------------------
template <class K, class V>
struct ValueTraits<OrderedMap<K, V>> {
    using Map = OrderedMap<K, V>;
    static Map read(const Json& v) {
        static_assert(std::is_same_v<K, QString>, "only maps keyed by text are read from JSON");
        if (!v.is_object())
            json_detail::throwTypeError("an object", v);
        const auto& object = v.get_ref<const Json::object_t&>();
        Map out;
        if (object.empty())
            return out;
        out.reserve(static_cast<qsizetype>(object.size()));
        for (const auto& [key, element] : object) {
            const QString k = json_detail::textOf(key);
            try {
                out.insert(k, ValueTraits<V>::read(element));
            } catch (JsonReadError& e) {
                e.prependKey(k);
                throw;
            }
        }
        return out;
    }
    static Json write(const Map& m) {
        static_assert(std::is_same_v<K, QString>, "only maps keyed by text are written as JSON");
        Json out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        object.reserve(static_cast<std::size_t>(m.size()));
        // Keys of the map are unique: append without the linear key search.
        for (const auto& [key, value] : m)
            object.Container::emplace_back(json_detail::stdKey(key), ValueTraits<V>::write(value));
        return out;
    }
    static bool equals(const Map& a, const Map& b) {
        if (a.isSharedWith(b))
            return true;
        if (a.size() != b.size())
            return false;
        for (const auto& [key, value] : a) {
            const V* other = b.find(key);
            if (!other || !ValueTraits<V>::elementEquals(value, *other))
                return false;
        }
        return true;
    }
    static bool elementEquals(const Map& a, const Map& b) { return equals(a, b); }
    static std::size_t hash(const Map& m) {
        std::size_t sum = 0;
        for (const auto& [key, value] : m)
            sum += hashMix(hashCombine(ValueTraits<K>::hash(key), ValueTraits<V>::hash(value)));
        return hashCombine(0x6d6170ULL, sum);
    }
    static void appendText(QString& out, const Map& m) {
        out += QLatin1Char('{');
        bool first = true;
        for (const auto& [key, value] : m) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            ValueTraits<K>::appendText(out, key);
            out += QLatin1String(": ");
            ValueTraits<V>::appendText(out, value);
        }
        out += QLatin1Char('}');
    }
};

// ---- records -----------------------------------------------------------------------------
template <Record R>
struct ValueTraits<R> {
    static R read(const Json& v) { return readRecord<R>(v); }
    static Json write(const R& v) { return writeRecord(v); }
    static bool equals(const R& a, const R& b) { return recordEquals(a, b); }
    static bool elementEquals(const R& a, const R& b) { return recordEquals(a, b); }
    static std::size_t hash(const R& v) { return recordHash(v); }
    static void appendText(QString& out, const R& v) { appendRecordText(out, v); }
};

// Equality and hashing of the kit's containers, by the rules above.
template <class K, class V>
bool operator==(const OrderedMap<K, V>& a, const OrderedMap<K, V>& b) {
    return ValueTraits<OrderedMap<K, V>>::equals(a, b);
}
template <class K, class V>
std::size_t qHash(const OrderedMap<K, V>& m, std::size_t seed = 0) {
    return hashCombine(seed, ValueTraits<OrderedMap<K, V>>::hash(m));
}
template <class T>
bool operator==(const Boxed<T>& a, const Boxed<T>& b) {
    return ValueTraits<Boxed<T>>::equals(a, b);
}
template <class T>
std::size_t qHash(const Boxed<T>& v, std::size_t seed = 0) {
    return hashCombine(seed, ValueTraits<Boxed<T>>::hash(v));
}
inline bool operator==(const SharedJson& a, const SharedJson& b) {
    return ValueTraits<SharedJson>::equals(a, b);
}
inline std::size_t qHash(const SharedJson& v, std::size_t seed = 0) {
    return hashCombine(seed, jsonHash(v.get()));
}

}  // namespace calvora
