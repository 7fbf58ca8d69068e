#pragma once

// Shared helpers of the drawing model tests: fixtures from the source tree, JSON from text,
// and the field names of a record's table in declared order.
#include "core/json/json_io.h"
#include "core/json/record.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <tuple>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvora {

// Failure messages print records in their text form.
template <Record R>
void PrintTo(const R& record, std::ostream* os) {
    *os << recordToString(record).toStdString();
}

}  // namespace calvora

namespace calvora::drawing_test {

inline QByteArray fixtureText(const QString& name) {
    const QByteArray root = qgetenv("CALVORA_SOURCE_DIR");
    QFile file(QString::fromLocal8Bit(root) + QStringLiteral("/tests/data/models/drawing/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return file.readAll();
}

inline Json fixtureJson(const QString& name) {
    const QByteArray text = fixtureText(name);
    auto parsed = parseJson(QByteArrayView(text));
    if (!parsed)
        throw std::runtime_error(parsed.error().toString().toStdString());
    return parsed.value();
}

// JSON from text written with single quotes, for compact test tables.
inline Json js(std::string text) {
    for (char& c : text) {
        if (c == '\'')
            c = '"';
    }
    return Json::parse(text);
}

template <class R>
QStringList recordFieldNames() {
    QStringList names;
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 QString name;
                 json_detail::appendFieldName(name, f);
                 names << name;
             }()),
             ...);
        },
        recordFieldsOf<R>);
    return names;
}

template <class R>
QStringList recordWrittenKeys(const R& record) {
    QStringList keys;
    const Json json = writeRecord(record);
    for (const auto& [key, value] : json.items())
        keys << QString::fromStdString(key);
    return keys;
}

}  // namespace calvora::drawing_test
