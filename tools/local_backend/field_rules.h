#pragma once

// Checks of request fields shared by the hand-written handlers; each failure is a 422
// naming the field.
#include <QString>

#include <optional>

#include "core/json/json.h"

namespace calvora::local_backend {

class RouteContext;

QString requiredText(const Json& body, const char* key, int maxLength = 255);
std::optional<QString> optionalText(const Json& body, const char* key, int maxLength = 255);
QString requiredEmail(const Json& body, const char* key);
// An integer id given as a number or as digit text.
qint64 requiredId(const Json& body, const char* key);
// New password rules: text of at least the minimum length, equal to its confirmation when
// a confirmation key is given.
QString requiredNewPassword(const Json& body, const char* key, const char* confirmationKey);

// The stored files of the request's file parts added to the fields: a part "logo" gives
// "logo" (its URL), "logo_name", "logo_size" and "logo_mime_type".
Json withUploadedFiles(RouteContext& context, Json fields);

}  // namespace calvora::local_backend
