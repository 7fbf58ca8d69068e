#pragma once

// Shared by the model tests: fixture files from the source tree and a few assertions for
// the round trip of records.
#include "core/json/record.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>

namespace calvora::test {

// Parses tests/data/models/<area>/fixtures/<name> below CALVORA_SOURCE_DIR.
inline Json loadFixture(const char* area, const char* name) {
    const QString path =
        qEnvironmentVariable("CALVORA_SOURCE_DIR") +
        QStringLiteral("/tests/data/models/%1/fixtures/%2").arg(QLatin1String(area), QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open fixture " << path.toStdString();
        return Json();
    }
    auto parsed = parseJson(QByteArrayView(file.readAll()));
    if (!parsed) {
        ADD_FAILURE() << "fixture " << path.toStdString()
                      << " is not JSON: " << parsed.error().toString().toStdString();
        return Json();
    }
    return parsed.value();
}

// The record written and read again (through JSON text, as it travels), with the reader's
// error as a test failure.
template <Record R>
R writtenAndReadAgain(const R& record) {
    const QByteArray text = writeJson(writeRecord(record));
    auto again = tryReadRecord<R>(QByteArrayView(text));
    if (!again) {
        ADD_FAILURE() << R::recordName << " does not read back: " << again.error().toString().toStdString();
        return R{};
    }
    return again.value();
}

// The error of a reader that must fail, or a failure when it succeeds.
template <class F>
JsonReadError readFailure(F&& reader) {
    auto result = tryRead(std::forward<F>(reader));
    if (result)
        ADD_FAILURE() << "the reader accepted what it must refuse";
    return result ? JsonReadError(JsonReadError::Kind::Other, QString()) : result.error();
}

inline Json parsedJson(const char* text) {
    auto parsed = parseJson(QByteArrayView(text));
    if (!parsed)
        ADD_FAILURE() << "bad JSON in test: " << text;
    return parsed ? parsed.value() : Json();
}

}  // namespace calvora::test

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
