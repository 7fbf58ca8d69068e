#pragma once

// Reading the few fields the formatters need from settings records (user
// settings, a company's price settings, the company of a stock piece) without
// tying this library to the data models: a formatter that takes a record takes it
// by pointer (none = nullptr) and reads the field by the record's field name. A
// text field may be a QString or an optional QString; an absent value reads as
// the empty text.

#include <QString>

#include <optional>

namespace calvora::format_fields {

inline QString text(const QString& value) {
    return value;
}

inline QString text(const std::optional<QString>& value) {
    return value.value_or(QString());
}

}  // namespace calvora::format_fields
