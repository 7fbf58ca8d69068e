#pragma once

// The record kit: a record is a plain struct with value semantics that declares its
// fields once, in a table; from the table come the JSON reader and writer, equality,
// hash and the text form.
//
//   #include "core/json/record.h"   // the whole kit, reading rules included
//
//   namespace calvora {
//   struct Client {
//       QString id;                                 // defaults are the member initialisers
//       QString name;
//       std::optional<QString> email;
//       ClientType type = ClientType::person;       // an enumeration with enumTable()
//       double balance = 0.0;
//       qint64 projectsCount = 0;
//       QList<QString> tags;
//       OrderedMap<QString, bool> flags;
//       std::optional<DateTime> createdAt;
//       Boxed<Account> account;                     // nested record, shared between copies
//       SharedJson metadata;                        // free-form JSON kept as read, shared
//
//       static constexpr std::string_view recordName = "Client";
//       static constexpr auto fields()
//       {
//           return std::tuple{
//               field("id", &Client::id, idFromJson),             // named reading rule
//               field("name", &Client::name).required(),          // absent/null fails
//               field("email", &Client::email),                   // strict: text or null
//               field("type", &Client::type, enumOr(ClientType::person)),
//               field("balance", &Client::balance, StringToDoubleConverter{}),
//               field("projects_count", &Client::projectsCount),  // strict integer
//               field("tags", &Client::tags),                     // array of texts
//               field("flags", &Client::flags, parseBoolMap),
//               field("created_at", &Client::createdAt).orKey("createdAt"),
//               field("account", &Client::account),
//               field("metadata", &Client::metadata),
//           };
//       }
//   };
//   }  // namespace calvora
//
//   Client c = readRecord<Client>(json);          // throws JsonReadError with a key path
//   JsonResult<Client> r = tryReadRecord<Client>(json);   // or an error result
//   Json out = writeRecord(c);                    // every written key, in table order
//   c == other; qHash(c); recordToString(c);      // "Client(id: 7, name: Ann, ...)"
//   auto list = readValue<QList<Client>>(json["data"]);   // any kit value, same rules
//   QByteArray body = writeJson(writeRecord(c));  // text; parseJson(text) goes back
//   Client changed = c; changed.email.reset();    // copyWith: a copy plus assignments
//
// Reading, field by field in table order (the reader starts from a default-constructed
// record, so a field that is absent or null keeps its member initialiser):
//   - the value under `key` (or what `.pick(fn)` returns for the whole object);
//   - `.orKey(k)`: when that is absent or null, the value under k instead;
//   - `.orKeyIfAbsent(k)`: only when that key is absent, the value under k (a null under
//     `key` keeps the default), as normalisations that copy a camelCase key to a missing
//     snake_case twin behave;
//   - `.arrayAsAbsent()`: a JSON array counts as absent;
//   - absent or null: the default, or a Missing error for `.required()` fields;
//   - otherwise the rule decides: the strict rule of the member's type (ValueTraits) by
//     default, else the rule given as third argument: a function `T(const Json&)`, a
//     callable, or a converter type with static fromJson/toJson.
//   A failure is a JsonReadError whose path names the key, list index and nested keys
//   ("areas[2].shapes[0].width"); no partial record is produced.
// Writing: a JSON object with every field that is not `.readOnly()`, in table order, under
// `.writeKey(k)` when given, else under `key`; null values written as JSON null. A field's
// own writer may be given with `.writeWith(fn)`; a converter's toJson is used otherwise.
// Text form: the record name, "(", "name: value" pairs joined by ", ", ")". A field's name
// is its key in camelCase ("address_line_2" -> "addressLine2"); a member whose name is
// something else ("area_summaries" holding areaStones) must say `.named("areaStones")`;
// `.omitFromText()` leaves a field (a secret) out of the text form.
// `localField("name", &R::member)` is part of equality, hash and text form but is never
// read or written.
// A record that must rewrite its JSON before reading (key normalisation, repairs) declares
// `static Json prepareJson(const Json& object)`; the reader calls it first.
//
// Records live in namespace calvora so that ==, qHash and std::hash find them (a record in
// a nested namespace needs `using calvora::operator==; using calvora::qHash;` there). Declare
// fields() `static constexpr`: the kit checks at compile time that no two written fields
// share a key. Copies are cheap when large members are Qt containers (QList, QString),
// OrderedMap, Boxed or SharedJson, which share their storage between copies.
#include "core/json/json_io.h"
#include "core/json/json_read_error.h"
#include "core/json/reading_rules.h"
#include "core/json/value_traits.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace calvora {

namespace json_detail {

struct DefaultRule {};
struct DefaultWriter {};

enum FieldFlag : unsigned {
    FlagRequired = 1u << 0,
    FlagReadOnly = 1u << 1,
    FlagLocal = 1u << 2,
    FlagArrayAsAbsent = 1u << 3,
    FlagOmitFromText = 1u << 4,
    FlagFallbackIfAbsent = 1u << 5,
};

QString camelFromSnake(std::string_view key);
QString textOfView(std::string_view s);
[[noreturn]] void throwMissing(std::string_view key);
[[noreturn]] void throwMissingEnum(std::string_view key, const QString& supported);
[[noreturn]] void throwForeign(std::string_view key, const char* what);

}  // namespace json_detail

// One row of a field table. Build rows with field() and localField(); the modifiers
// return a changed copy, so they chain: field("x", &R::x).orKey("X").required().
template <class R, class M, class Rule = json_detail::DefaultRule, class Writer = json_detail::DefaultWriter>
struct Field {
    using RecordType = R;
    using MemberType = M;

    std::string_view key;
    M R::*member;
    Rule rule{};
    Writer writer{};
    std::string_view fallbackKey{};
    std::string_view writeKeyOverride{};
    std::string_view nameOverride{};
    Json (*picker)(const Json& object) = nullptr;
    unsigned flags = 0;

    // Absent or null fails the read instead of keeping the default.
    constexpr Field required() const { return withFlag(json_detail::FlagRequired); }
    // Read `k` when the value under `key` is absent or null.
    constexpr Field orKey(std::string_view k) const {
        Field f = *this;
        f.fallbackKey = k;
        return f;
    }
    // Read `k` only when `key` is absent; a null under `key` stands (the default).
    constexpr Field orKeyIfAbsent(std::string_view k) const {
        Field f = orKey(k);
        f.flags |= json_detail::FlagFallbackIfAbsent;
        return f;
    }
    // Write under `k` instead of `key`.
    constexpr Field writeKey(std::string_view k) const {
        Field f = *this;
        f.writeKeyOverride = k;
        return f;
    }
    // The name in the text form, when it is not the camelCase form of the key.
    constexpr Field named(std::string_view n) const {
        Field f = *this;
        f.nameOverride = n;
        return f;
    }
    // Read but never written.
    constexpr Field readOnly() const { return withFlag(json_detail::FlagReadOnly); }
    // A JSON array under the key counts as absent.
    constexpr Field arrayAsAbsent() const { return withFlag(json_detail::FlagArrayAsAbsent); }
    // Left out of the text form (secrets such as tokens).
    constexpr Field omitFromText() const { return withFlag(json_detail::FlagOmitFromText); }
    // Takes the raw value from the whole object (for example "logo_url" unless empty, else
    // "logo") instead of looking up `key`; the rule then applies to what it returns.
    constexpr Field pick(Json (*fn)(const Json& object)) const {
        Field f = *this;
        f.picker = fn;
        return f;
    }
    // The field's own writer: a callable Json(const M&).
    template <class W>
    constexpr Field<R, M, Rule, W> writeWith(W w) const {
        return Field<R, M, Rule, W>{key, member, rule, w, fallbackKey, writeKeyOverride, nameOverride, picker, flags};
    }

    constexpr bool isRead() const { return !(flags & json_detail::FlagLocal); }
    constexpr bool isWritten() const { return !(flags & (json_detail::FlagLocal | json_detail::FlagReadOnly)); }
    constexpr std::string_view writtenKey() const { return writeKeyOverride.empty() ? key : writeKeyOverride; }

private:
    constexpr Field withFlag(unsigned flag) const {
        Field f = *this;
        f.flags |= flag;
        return f;
    }
};

// A field read from and written to `key` by the strict rule of its type.
template <class R, class M>
constexpr Field<R, M> field(std::string_view key, M R::*member) {
    return Field<R, M>{key, member};
}

// A field read by `rule`: a function or callable `T(const Json&)` whose result is
// assignable to the member, or a converter type with static fromJson (and toJson).
template <class R, class M, class Rule>
constexpr Field<R, M, Rule> field(std::string_view key, M R::*member, Rule rule) {
    return Field<R, M, Rule>{key, member, rule};
}

// A member that takes part in equality, hash and text form but not in JSON.
template <class R, class M>
constexpr Field<R, M> localField(std::string_view name, M R::*member) {
    Field<R, M> f{{}, member};
    f.nameOverride = name;
    f.flags = json_detail::FlagLocal;
    return f;
}

template <Record R>
inline constexpr auto recordFieldsOf = R::fields();

namespace json_detail {

template <class R>
concept HasPrepareJson = requires(const Json& j) {
    { R::prepareJson(j) } -> std::convertible_to<Json>;
};

template <Record R>
consteval bool fieldTableIsValid() {
    constexpr auto fields = R::fields();
    constexpr std::size_t n = std::tuple_size_v<decltype(fields)>;
    std::string_view written[n > 0 ? n : 1]{};
    std::size_t count = 0;
    bool ok = true;
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 if (f.isRead() && f.key.empty())
                     ok = false;
                 if (f.isWritten())
                     written[count++] = f.writtenKey();
             }()),
             ...);
        },
        fields);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (written[i] == written[j])
                ok = false;
        }
    }
    return ok;
}

// Finds `key` in an object; tries position `hint` first, since JSON written by the kit
// (and most backend replies) lists keys in table order.
inline const Json* findMember(const Json::object_t& object, std::string_view key, std::size_t& hint) {
    const std::size_t n = object.size();
    const auto begin = object.begin();
    if (hint < n && std::string_view(begin[static_cast<std::ptrdiff_t>(hint)].first) == key)
        return &begin[static_cast<std::ptrdiff_t>(hint++)].second;
    // Search on from the hint and wrap around: replies that list keys in another order
    // still tend to keep runs of the table's order.
    const std::size_t start = hint < n ? hint : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % n;
        if (std::string_view(begin[static_cast<std::ptrdiff_t>(i)].first) == key) {
            hint = i + 1;
            return &begin[static_cast<std::ptrdiff_t>(i)].second;
        }
    }
    return nullptr;
}

template <class M, class Rule>
M applyRule(const Rule& rule, const Json& v) {
    if constexpr (std::is_same_v<Rule, DefaultRule>)
        return ValueTraits<M>::read(v);
    else
        return invokeRule(rule, v);
}

template <class F>
Json writeFieldValue(const F& f, const typename F::MemberType& value) {
    using M = typename F::MemberType;
    using W = std::remove_cvref_t<decltype(f.writer)>;
    using Rule = std::remove_cvref_t<decltype(f.rule)>;
    if constexpr (!std::is_same_v<W, DefaultWriter>)
        return Json(std::invoke(f.writer, value));
    else if constexpr (requires { Rule::toJson(value); })
        return Json(Rule::toJson(value));
    else
        return ValueTraits<M>::write(value);
}

template <class R, class F>
void readField(R& record, const Json& json, const Json::object_t& object, const F& f, std::size_t& hint) {
    using M = typename F::MemberType;
    if (!f.isRead())
        return;
    const Json* v = nullptr;
    Json picked;
    std::string_view usedKey = f.key;
    if (f.picker) {
        picked = f.picker(json);
        v = &picked;
    } else {
        v = findMember(object, f.key, hint);
    }
    const bool fallBack = (f.flags & FlagFallbackIfAbsent) ? !v : (!v || v->is_null());
    if (fallBack && !f.fallbackKey.empty()) {
        std::size_t fallbackHint = 0;
        if (const Json* fb = findMember(object, f.fallbackKey, fallbackHint)) {
            v = fb;
            usedKey = f.fallbackKey;
        }
    }
    if (v && (f.flags & FlagArrayAsAbsent) && v->is_array())
        v = nullptr;
    if (!v || v->is_null()) {
        if (f.flags & FlagRequired) {
            if constexpr (TabledEnum<M>)
                throwMissingEnum(f.key, enumSupportedValues<M>());
            else
                throwMissing(f.key);
        }
        return;
    }
    try {
        record.*(f.member) = applyRule<M>(f.rule, *v);
    } catch (JsonReadError& e) {
        e.prependKey(textOfView(usedKey));
        throw;
    } catch (const Json::exception& e) {
        // A hand-written rule that used the JSON library on a value of the wrong kind
        // still fails as a read error naming the key.
        throwForeign(usedKey, e.what());
    }
}

template <Record R>
R readFields(const Json& json) {
    if (!json.is_object())
        throwTypeError("an object", json);
    const auto& object = json.get_ref<const Json::object_t&>();
    R record{};
    std::size_t hint = 0;
    std::apply([&](const auto&... f) { (readField(record, json, object, f, hint), ...); }, recordFieldsOf<R>);
    return record;
}

template <class F>
void appendFieldName(QString& out, const F& f) {
    if (!f.nameOverride.empty())
        out += textOfView(f.nameOverride);
    else
        out += camelFromSnake(f.key);
}

// The kit's templates proper: what a record's compiled functions are made of, and what
// a record without them instantiates where it is used.
template <Record R>
R readRecordHere(const Json& json) {
    static_assert(fieldTableIsValid<R>(),
                  "field table: a read field without a key, or two written fields with one key");
    if constexpr (HasPrepareJson<R>) {
        const Json prepared = R::prepareJson(json);
        return readFields<R>(prepared);
    } else {
        return readFields<R>(json);
    }
}

template <Record R>
Json writeRecordHere(const R& record) {
    static_assert(fieldTableIsValid<R>(),
                  "field table: a read field without a key, or two written fields with one key");
    Json out = Json::object();
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(std::tuple_size_v<std::remove_cvref_t<decltype(recordFieldsOf<R>)>>);
    std::apply(
        [&](const auto&... f) {
            ((f.isWritten() ? (void)object.Container::emplace_back(std::string(f.writtenKey()),
                                                                   writeFieldValue(f, record.*(f.member)))
                            : (void)0),
             ...);
        },
        recordFieldsOf<R>);
    return out;
}

template <Record R>
bool recordEqualsHere(const R& a, const R& b) {
    if (&a == &b)
        return true;
    return std::apply(
        [&](const auto&... f) {
            return (ValueTraits<typename std::remove_cvref_t<decltype(f)>::MemberType>::equals(a.*(f.member),
                                                                                               b.*(f.member)) &&
                    ...);
        },
        recordFieldsOf<R>);
}

template <Record R>
std::size_t recordHashHere(const R& record) {
    std::size_t h = hashText(R::recordName);
    std::apply(
        [&](const auto&... f) {
            ((h = hashCombine(
                  h, ValueTraits<typename std::remove_cvref_t<decltype(f)>::MemberType>::hash(record.*(f.member)))),
             ...);
        },
        recordFieldsOf<R>);
    return h;
}

template <Record R>
void appendRecordTextHere(QString& out, const R& record) {
    out += textOfView(R::recordName);
    out += QLatin1Char('(');
    bool first = true;
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 if (f.flags & FlagOmitFromText)
                     return;
                 if (!first)
                     out += QLatin1String(", ");
                 first = false;
                 appendFieldName(out, f);
                 out += QLatin1String(": ");
                 ValueTraits<typename std::remove_cvref_t<decltype(f)>::MemberType>::appendText(out,
                                                                                                record.*(f.member));
             }()),
             ...);
        },
        recordFieldsOf<R>);
    out += QLatin1Char(')');
}

}  // namespace json_detail

// Defines, in a record's .cpp, the functions CALVORA_RECORD_FUNCTIONS(R) declares in its
// header (see value_traits.h). Use it inside namespace calvora.
#define CALVORA_DEFINE_RECORD_FUNCTIONS(R)                         \
    R R::kitRead(const ::calvora::Json& json) {                    \
        return ::calvora::json_detail::readRecordHere<R>(json);    \
    }                                                              \
    ::calvora::Json R::kitWrite(const R& record) {                 \
        return ::calvora::json_detail::writeRecordHere(record);    \
    }                                                              \
    bool R::kitEquals(const R& a, const R& b) {                    \
        return ::calvora::json_detail::recordEqualsHere(a, b);     \
    }                                                              \
    std::size_t R::kitHash(const R& record) {                      \
        return ::calvora::json_detail::recordHashHere(record);     \
    }                                                              \
    void R::kitAppendText(QString& out, const R& record) {         \
        ::calvora::json_detail::appendRecordTextHere(out, record); \
    }

// Reads a record from a JSON object; throws JsonReadError.
template <Record R>
R readRecord(const Json& json) {
    if constexpr (CompiledRecord<R>)
        return R::kitRead(json);
    else
        return json_detail::readRecordHere<R>(json);
}

// Writes a record as a JSON object. Never fails; non-finite reals pass through (writeJson
// replaces them on the way out, and the drawing's senders use finiteDrawingJson).
template <Record R>
Json writeRecord(const R& record) {
    if constexpr (CompiledRecord<R>)
        return R::kitWrite(record);
    else
        return json_detail::writeRecordHere(record);
}

template <Record R>
bool recordEquals(const R& a, const R& b) {
    if constexpr (CompiledRecord<R>)
        return R::kitEquals(a, b);
    else
        return json_detail::recordEqualsHere(a, b);
}

template <Record R>
std::size_t recordHash(const R& record) {
    if constexpr (CompiledRecord<R>)
        return R::kitHash(record);
    else
        return json_detail::recordHashHere(record);
}

template <Record R>
void appendRecordText(QString& out, const R& record) {
    if constexpr (CompiledRecord<R>)
        R::kitAppendText(out, record);
    else
        json_detail::appendRecordTextHere(out, record);
}

template <Record R>
QString recordToString(const R& record) {
    QString out;
    appendRecordText(out, record);
    return out;
}

template <Record R>
bool operator==(const R& a, const R& b) {
    return recordEquals(a, b);
}

template <Record R>
std::size_t qHash(const R& record, std::size_t seed = 0) {
    return hashCombine(seed, recordHash(record));
}

// Any value the kit knows (records, lists of records, maps, ...) by its strict rule.
template <class T>
T readValue(const Json& json) {
    return ValueTraits<T>::read(json);
}
template <class T>
Json writeValue(const T& value) {
    return ValueTraits<T>::write(value);
}

// Runs a reader and turns its failure into an error result: a JsonReadError as it is, any
// other exception as a JsonReadError of kind Other.
template <class F>
auto tryRead(F&& reader) -> JsonResult<std::remove_cvref_t<std::invoke_result_t<F>>> {
    try {
        return std::invoke(std::forward<F>(reader));
    } catch (const JsonReadError& e) {
        return e;
    } catch (const std::exception& e) {
        return JsonReadError(JsonReadError::Kind::Other, QString::fromUtf8(e.what()));
    }
}

template <Record R>
JsonResult<R> tryReadRecord(const Json& json) {
    return tryRead([&] { return readRecord<R>(json); });
}

// Parses JSON text and reads a record from it.
template <Record R>
JsonResult<R> tryReadRecord(QByteArrayView text) {
    auto parsed = parseJson(text);
    if (!parsed)
        return parsed.error();
    return tryReadRecord<R>(parsed.value());
}

}  // namespace calvora

template <calvora::Record R>
struct std::hash<R> {
    std::size_t operator()(const R& record) const { return calvora::recordHash(record); }
};
