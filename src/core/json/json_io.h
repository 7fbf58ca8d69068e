#pragma once

// JSON text in and out. Parsing reports failure as a result, never as an exception;
// writing never produces invalid JSON: non-finite numbers are written as 0.
#include "core/json/json.h"
#include "core/json/json_read_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace calvora {

// Parses JSON text (UTF-8). On failure the error is of kind Syntax and its message says
// where the text went wrong.
JsonResult<Json> parseJson(QByteArrayView text);
JsonResult<Json> parseJson(const QString& text);

// Writes compact JSON (indent < 0) or indented JSON. Every NaN or infinite real number is
// written as 0.0, so the text is always valid JSON (the drawing's senders also report where
// such numbers were, through finiteDrawingJson of core/utils); invalid UTF-8 in texts is
// replaced, never thrown on. The argument is not changed.
QByteArray writeJson(const Json& value, int indent = -1);

// True when a NaN or infinite real number occurs anywhere in `value`.
bool containsNonFinite(const Json& value);

}  // namespace calvora
