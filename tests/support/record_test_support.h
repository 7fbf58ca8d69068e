#pragma once

// Fixture files and the round trip of records, for the record model tests: a fixture read
// from the source tree, JSON from test text, a record read and written again as it travels,
// the error a reader must raise, and records printed in their text form in failure output.
// A model test's own support header names its fixture folder and brings these in.
#include "core/json/record.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace calvora::record_testing {

// Parses <folder>/<name> below CALVORA_SOURCE_DIR; `folder` is relative to the source root.
inline Json loadFixtureFrom(const char* folder, const char* name) {
    const QString path = qEnvironmentVariable("CALVORA_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(folder) +
                         QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open fixture " << path.toStdString();
        return Json();
    }
    auto parsed = parseJson(QByteArrayView(file.readAll()));
    if (!parsed) {
        ADD_FAILURE() << "fixture " << name << " is not JSON: " << parsed.error().toString().toStdString();
        return Json();
    }
    return parsed.value();
}

inline Json json(const char* text) {
    auto parsed = parseJson(QByteArrayView(text));
    if (!parsed)
        ADD_FAILURE() << "bad JSON in test: " << text;
    return parsed ? parsed.value() : Json();
}

// Reads a record with R::fromJson, turning a failure into a test failure.
template <class R>
R read(const Json& value) {
    try {
        return R::fromJson(value);
    } catch (const JsonReadError& e) {
        ADD_FAILURE() << R::recordName << " read failed: " << e.toString().toStdString();
    }
    return R{};
}

// The record written as JSON text and read again, as it travels.
template <class R>
R writtenAndReadAgain(const R& record) {
    const QByteArray text = writeJson(record.toJson());
    auto parsed = parseJson(QByteArrayView(text));
    if (!parsed) {
        ADD_FAILURE() << "written JSON does not parse";
        return R{};
    }
    return read<R>(parsed.value());
}

// The error a reader must raise; a test failure when it succeeds.
template <class F>
JsonReadError failure(F&& reader) {
    auto result = tryRead(std::forward<F>(reader));
    if (result)
        ADD_FAILURE() << "the reader accepted what it must refuse";
    return result ? JsonReadError(JsonReadError::Kind::Other, QString()) : result.error();
}

inline std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

}  // namespace calvora::record_testing

namespace calvora {
// Records print in their text form in failure messages.
template <Record R>
void PrintTo(const R& record, std::ostream* os) {
    *os << recordToString(record).toStdString();
}
}  // namespace calvora
