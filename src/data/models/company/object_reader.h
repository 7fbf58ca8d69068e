#pragma once

// Reading helpers for the records whose readers are written by hand (plain values without
// value equality, readers that look into nested objects or drop keys after checking them).
// Every read goes through the record kit's strict rules (ValueTraits), so a hand-written
// reader fails the same way a field table does: a JsonReadError whose path names the key.
//
//   const ObjectReader in(json);                       // fails unless json is an object
//   QString id = in.required<QString>("id");           // absent or null fails
//   auto name = in.get<QString>("name", QString());    // absent or null: the fallback
//   auto note = in.optional<QString>("notes");         // absent or null: no value
//   in.check<qint64>("sort_order");                    // must read, value dropped
//   auto when = in.lenientTime("due_date");            // text that does not parse: none
//   auto n = in.with("count", parseIntOrZero);         // any rule, key added on failure
#include "core/json/record.h"

#include <QString>

#include <optional>
#include <string_view>
#include <utility>

namespace calvora {

class ObjectReader {
public:
    explicit ObjectReader(const Json& json);

    const Json& json() const { return json_; }

    // The value under `key`; nullptr when the key is absent or holds null.
    const Json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }

    template <class T>
    T required(std::string_view key) const {
        const Json* v = find(key);
        if (!v)
            json_detail::throwMissing(key);
        return guarded(key, [&] { return ValueTraits<T>::read(*v); });
    }

    template <class T>
    T get(std::string_view key, T fallback) const {
        const Json* v = find(key);
        if (!v)
            return fallback;
        return guarded(key, [&] { return ValueTraits<T>::read(*v); });
    }

    template <class T>
    std::optional<T> optional(std::string_view key) const {
        const Json* v = find(key);
        if (!v)
            return std::nullopt;
        return guarded(key, [&] { return ValueTraits<T>::read(*v); });
    }

    // Reads the value by its strict rule and drops it: the key must hold that kind or
    // nothing.
    template <class T>
    void check(std::string_view key) const {
        (void)optional<T>(key);
    }

    // `rule` applied to the value (null when absent): a function or callable
    // T(const Json&), or a converter type with a static fromJson.
    template <class Rule>
    auto with(std::string_view key, const Rule& rule) const {
        const Json* v = find(key);
        const Json& value = v ? *v : nullJson();
        return guarded(key, [&] { return json_detail::invokeRule(rule, value); });
    }

    // A date-time read leniently: absent or null gives none; the value must be text, and
    // text that is no ISO 8601 date-time gives none.
    std::optional<DateTime> lenientTime(std::string_view key) const;

    // The object under `key`, or nullptr when the value is absent, null or anything but an
    // object (for keys whose wrong kind is no failure).
    const Json* objectOrNull(std::string_view key) const;

    // Runs `read` and adds `key` to the path of a read error it throws.
    template <class F>
    static auto guarded(std::string_view key, F&& read) -> decltype(read()) {
        try {
            return read();
        } catch (JsonReadError& e) {
            e.prependKey(json_detail::textOfView(key));
            throw;
        }
    }

    static const Json& nullJson();

private:
    const Json& json_;
};

// An ISO 8601 text to a date-time; none for anything else.
std::optional<DateTime> parseDateTimeLenient(const Json& value);

}  // namespace calvora
