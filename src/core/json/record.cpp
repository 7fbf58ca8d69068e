#include "core/json/record.h"

namespace calvora::json_detail {

QString textOfView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString camelFromSnake(std::string_view key) {
    QString out;
    out.reserve(static_cast<qsizetype>(key.size()));
    bool upperNext = false;
    for (char c : key) {
        if (c == '_') {
            upperNext = !out.isEmpty();
            continue;
        }
        if (upperNext && c >= 'a' && c <= 'z')
            out += QLatin1Char(static_cast<char>(c - 'a' + 'A'));
        else
            out += QLatin1Char(c);
        upperNext = false;
    }
    return out;
}

void throwMissing(std::string_view key) {
    throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("a value is required"), textOfView(key));
}

void throwMissingEnum(std::string_view key, const QString& supported) {
    throw JsonReadError(JsonReadError::Kind::Argument,
                        QStringLiteral("A value must be provided. Supported values: ") + supported, textOfView(key));
}

void throwForeign(std::string_view key, const char* what) {
    throw JsonReadError(JsonReadError::Kind::Type, QString::fromUtf8(what), textOfView(key));
}

}  // namespace calvora::json_detail
