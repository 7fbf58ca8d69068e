#include "core/cache/cache_entry.h"

#include "core/json/json_read_error.h"

#include <algorithm>

namespace calvora {

Json cacheEntryToJson(const CacheEntry<Json>& entry) {
    Json json = Json::object();
    json["data"] = entry.data;
    json["cachedAt"] = entry.cachedAt.toLocal().toIsoString().toStdString();
    json["ttlMinutes"] = std::chrono::duration_cast<std::chrono::minutes>(entry.ttl).count();
    return json;
}

CacheEntry<Json> cacheEntryFromJson(const Json& json) {
    if (!json.is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("A cache entry must be a JSON object"));
    }
    CacheEntry<Json> entry;
    if (const auto data = json.find("data"); data != json.end()) {
        entry.data = *data;
    }

    const auto cachedAt = json.find("cachedAt");
    if (cachedAt == json.end() || cachedAt->is_null()) {
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("missing"), QStringLiteral("cachedAt"));
    }
    if (!cachedAt->is_string()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected an ISO-8601 text"),
                            QStringLiteral("cachedAt"));
    }
    const auto parsed = DateTime::parseIso(QString::fromStdString(cachedAt->get<std::string>()));
    if (!parsed) {
        throw JsonReadError(JsonReadError::Kind::Format, QStringLiteral("not an ISO-8601 date-time"),
                            QStringLiteral("cachedAt"));
    }
    entry.cachedAt = *parsed;

    const auto ttl = json.find("ttlMinutes");
    if (ttl == json.end() || ttl->is_null()) {
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("missing"), QStringLiteral("ttlMinutes"));
    }
    if (!ttl->is_number_integer()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected whole minutes"),
                            QStringLiteral("ttlMinutes"));
    }
    // Beyond a century the lifetime means "keep"; the cap keeps the arithmetic in range.
    constexpr qint64 kMaxMinutes = 100LL * 366 * 24 * 60;
    const qint64 minutes = ttl->is_number_unsigned() && ttl->get<quint64>() > quint64(kMaxMinutes)
                               ? kMaxMinutes
                               : std::clamp<qint64>(ttl->get<qint64>(), -kMaxMinutes, kMaxMinutes);
    entry.ttl = std::chrono::minutes(minutes);
    return entry;
}

}  // namespace calvora
