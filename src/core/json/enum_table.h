#pragma once

// Enumerations in JSON: each member has one JSON text and a member name (the text form
// prints "QuoteStatus.draft"). An enumeration takes part in the record kit once a table
// function is declared beside it, found by argument-dependent lookup:
//
//   enum class QuoteStatus { draft, sent, accepted };
//   constexpr auto enumTable(QuoteStatus)
//   {
//       return makeEnumTable<QuoteStatus>("QuoteStatus", {
//           {QuoteStatus::draft, "draft"},
//           {QuoteStatus::sent, "sent"},
//           {QuoteStatus::accepted, "accepted"},
//       });
//   }
//   // A member whose JSON text differs from its name gives both:
//   //   {ActivityStatus::notStarted, "not_started", "notStarted"}
//
// The default reading rule of such a field is strict: the JSON text must match exactly,
// with the fixed messages "A value must be provided. Supported values: ..." (missing) and
// "`x` is not one of the supported values: ..." (anything else). A field that reads any
// unknown value as one member uses the rule enumOr(Member) (reading_rules.h).
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace calvora {

template <class E>
struct EnumEntry {
    E value;
    std::string_view json;
    std::string_view name = {};  // empty: the same as json

    constexpr std::string_view memberName() const { return name.empty() ? json : name; }
};

template <class E, std::size_t N>
struct EnumTable {
    std::string_view typeName;
    std::array<EnumEntry<E>, N> entries;
};

template <class E, std::size_t N>
constexpr EnumTable<E, N> makeEnumTable(std::string_view typeName, const EnumEntry<E> (&entries)[N]) {
    EnumTable<E, N> table{typeName, {}};
    for (std::size_t i = 0; i < N; ++i)
        table.entries[i] = entries[i];
    return table;
}

template <class E>
concept TabledEnum = std::is_enum_v<E> && requires(E e) {
    enumTable(e).entries;
};

template <TabledEnum E>
inline constexpr auto enumTableOf = enumTable(E{});

// The JSON text of a member; empty for a value outside the table.
template <TabledEnum E>
constexpr std::string_view enumToJsonText(E value) {
    for (const auto& entry : enumTableOf<E>.entries) {
        if (entry.value == value)
            return entry.json;
    }
    return {};
}

// The member whose JSON text is exactly `text`.
template <TabledEnum E>
constexpr std::optional<E> enumFromJsonText(std::string_view text) {
    for (const auto& entry : enumTableOf<E>.entries) {
        if (entry.json == text)
            return entry.value;
    }
    return std::nullopt;
}

// "QuoteStatus.draft".
template <TabledEnum E>
QString enumTextForm(E value) {
    const auto& table = enumTableOf<E>;
    QString out = QString::fromUtf8(table.typeName.data(), static_cast<qsizetype>(table.typeName.size()));
    out += QLatin1Char('.');
    for (const auto& entry : table.entries) {
        if (entry.value == value) {
            const auto name = entry.memberName();
            out += QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            return out;
        }
    }
    out += QString::number(static_cast<long long>(value));
    return out;
}

// The JSON texts in declared order, joined by ", " (for messages).
template <TabledEnum E>
QString enumSupportedValues() {
    QString out;
    for (const auto& entry : enumTableOf<E>.entries) {
        if (!out.isEmpty())
            out += QLatin1String(", ");
        out += QString::fromUtf8(entry.json.data(), static_cast<qsizetype>(entry.json.size()));
    }
    return out;
}

}  // namespace calvora
