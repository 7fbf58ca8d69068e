#pragma once

// JSON text in and out. Parsing reports failure as a result, never as an exception;
// writing never produces invalid JSON: non-finite numbers are written as 0.
#include "core/json/json.h"
#include "core/json/json_read_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace calvora {

// Parses JSON text (UTF-8). On failure the error is of kind Syntax and its message says
// where the text went wrong.
JsonResult<Json> parseJson(QByteArrayView text);
JsonResult<Json> parseJson(const QString& text);

// Writes compact JSON (indent < 0) or indented JSON. Every NaN or infinite real number is
// written as 0.0 (see finiteJson); invalid UTF-8 in texts is replaced, never thrown on.
QByteArray writeJson(const Json& value, int indent = -1);

// A copy of `value` in which every NaN or infinite real number is replaced by 0.0. For
// each replacement `onNonFinite` (when given) receives its path: "$" for the root, then
// ".key" for an object member and "[i]" for an array element ("$.a[1]", "$.b.c"), in
// document order. The argument is not changed.
Json finiteJson(const Json& value,
                const std::function<void(const QString& path)>& onNonFinite = {},
                const QString& path = QStringLiteral("$"));

// True when a NaN or infinite real number occurs anywhere in `value`.
bool containsNonFinite(const Json& value);

}  // namespace calvora
