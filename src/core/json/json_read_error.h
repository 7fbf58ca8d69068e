#pragma once

// The one failure of every JSON reader: what went wrong and where, as a key path such
// as "areas[2].shapes[0].width". Readers throw it; callers that want a result instead
// of an exception use JsonResult (tryRead, tryReadRecord, parseJson).
#include <QString>

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace calvora {

class JsonReadError : public std::runtime_error {
public:
    enum class Kind {
        Type,      // a value of the wrong JSON kind (text where a number is needed, ...)
        Format,    // a text of the right kind that does not parse (a date-time, ...)
        Argument,  // a value outside an accepted set (an unknown enumeration text)
        Missing,   // a required key that is absent or null
        Syntax,    // text that is not JSON at all
        Other,     // anything else a reader reported
    };

    JsonReadError(Kind kind, QString message, QString path = {});

    Kind kind() const noexcept { return m_kind; }
    // The message without the path.
    const QString& message() const noexcept { return m_message; }
    // The key path from the outermost record read to the failing value; empty at the top.
    const QString& path() const noexcept { return m_path; }
    // "path: message", or the message alone when the path is empty.
    QString toString() const;

    const char* what() const noexcept override { return m_what.c_str(); }

    // Used by readers on the way out of a nested read: a key of an object or an index of
    // an array goes in front of the path collected so far.
    void prependKey(QStringView key);
    void prependIndex(qsizetype index);

private:
    void refreshWhat();

    Kind m_kind;
    QString m_message;
    QString m_path;
    std::string m_what;
};

// A value or the JsonReadError that prevented it.
template <class T>
class JsonResult {
public:
    JsonResult(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    JsonResult(JsonReadError error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return m_state.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<0>(m_state); }
    T& value() & { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    // Only when !ok().
    const JsonReadError& error() const { return std::get<1>(m_state); }

    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, JsonReadError> m_state;
};

}  // namespace calvora
