#include "core/json/value_traits.h"

namespace calvora::json_detail {

void throwTypeError(const char* expected, const Json& got) {
    throw JsonReadError(JsonReadError::Kind::Type,
                        QStringLiteral("expected %1, got %2").arg(QString::fromUtf8(expected), jsonKindName(got)));
}

void throwIntegerRange(const Json& got) {
    throw JsonReadError(JsonReadError::Kind::Type,
                        QStringLiteral("the number %1 is outside the integer range").arg(jsonTextForm(got)));
}

void throwDateTimeFormat(const Json& got) {
    throw JsonReadError(JsonReadError::Kind::Format,
                        QStringLiteral("invalid date-time text: %1").arg(jsonTextForm(got)));
}

void throwEnumMissing(const QString& supported) {
    throw JsonReadError(JsonReadError::Kind::Argument,
                        QStringLiteral("A value must be provided. Supported values: ") + supported);
}

void throwEnumUnknown(const Json& got, const QString& supported) {
    throw JsonReadError(
        JsonReadError::Kind::Argument,
        QLatin1Char('`') + jsonTextForm(got) + QStringLiteral("` is not one of the supported values: ") + supported);
}

}  // namespace calvora::json_detail
