#pragma once

// Turns a raw request body into the values handlers read: JSON, form fields and files.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "core/json/json.h"
#include "local_backend/backend_types.h"

namespace calvora::local_backend {

struct DecodedBody {
    Json fields;  // the JSON value, or an object of form fields; null for an empty body
    QList<UploadedFile> files;
};

// Limits that keep one request from exhausting the stack or the processor: the parser
// recurses per nesting level and our ordered objects look keys up linearly.
inline constexpr int kMaxJsonDepth = 128;
inline constexpr int kMaxObjectMembers = 10000;
inline constexpr int kMaxMultipartParts = 1000;

// True when the JSON text stays within the depth and member limits (it may still be invalid).
bool jsonWithinLimits(const QByteArray& text, int maxDepth = kMaxJsonDepth, int maxMembers = kMaxObjectMembers);

// Why the body received cannot be the body that was sent, or an empty text when it can.
// The HTTP server reads a Content-Length it cannot parse as no body at all and a broken
// chunk size as the last chunk, and tells neither, so the headers are checked against the
// body here: every Content-Length must be a non-negative decimal equal to the body's size,
// and a Transfer-Encoding is refused, since a broken chunk would go unnoticed.
QString bodyFramingProblem(const QList<QPair<QByteArray, QByteArray>>& headers, qsizetype bodySize);

// Parses by content type. Throws BackendError (422) for malformed JSON, malformed multipart
// bodies and JSON beyond the limits.
DecodedBody decodeBody(const QByteArray& contentType, const QByteArray& body);

// The parts of a multipart/form-data body; throws BackendError (422) when it is malformed.
DecodedBody parseMultipart(const QByteArray& boundary, const QByteArray& body);

}  // namespace calvora::local_backend
