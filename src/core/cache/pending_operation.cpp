#include "core/cache/pending_operation.h"

#include "core/json/json_read_error.h"

#include <limits>
#include <string>

namespace calvora {

namespace {

const Json& pendingField(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("missing"), QString::fromLatin1(key));
    }
    return *found;
}

QString pendingText(const Json& json, const char* key) {
    const Json& value = pendingField(json, key);
    if (!value.is_string()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected a text"), QString::fromLatin1(key));
    }
    return QString::fromStdString(value.get<std::string>());
}

}  // namespace

PendingOperation PendingOperation::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("an operation must be a JSON object"));
    }
    PendingOperation operation;
    operation.raw = json;
    operation.id = pendingText(json, "id");
    operation.type = pendingText(json, "type");

    const Json& data = pendingField(json, "data");
    if (!data.is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected a JSON object"),
                            QStringLiteral("data"));
    }
    operation.data = data;

    const QString createdAt = pendingText(json, "createdAt");
    const auto parsed = DateTime::parseIso(createdAt);
    if (!parsed) {
        throw JsonReadError(JsonReadError::Kind::Format, QStringLiteral("not an ISO-8601 date-time"),
                            QStringLiteral("createdAt"));
    }
    operation.createdAt = *parsed;

    const auto retry = json.find("retryCount");
    if (retry != json.end() && !retry->is_null()) {
        if (!retry->is_number_integer() || retry->get<qint64>() < 0 ||
            retry->get<qint64>() > std::numeric_limits<int>::max()) {
            throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected a count"),
                                QStringLiteral("retryCount"));
        }
        operation.retryCount = int(retry->get<qint64>());
    }
    return operation;
}

Json PendingOperation::toJson() const {
    Json json = raw.is_object() ? raw : Json::object();
    json["id"] = id.toStdString();
    json["type"] = type.toStdString();
    json["data"] = data;
    json["createdAt"] = createdAt.toIsoString().toStdString();
    json["retryCount"] = retryCount;
    return json;
}

}  // namespace calvora
