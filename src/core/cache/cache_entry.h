#pragma once

#include "core/json/date_time.h"
#include "core/json/json.h"

#include <chrono>

namespace calvora {

// One cached value with the time it was stored and how long it stays valid.
//
// JSON form: {"data": <the value's JSON>, "cachedAt": "2024-03-01T10:00:00.000",
// "ttlMinutes": 1440}. "cachedAt" is the local wall-clock time without a zone suffix;
// the lifetime is kept in whole minutes.
template <typename T>
struct CacheEntry {
    T data{};
    DateTime cachedAt{};
    std::chrono::seconds ttl{0};

    // Expired once more time than the lifetime has passed since it was stored; an entry
    // exactly at its lifetime is still valid.
    bool isExpiredAt(const DateTime& now) const {
        const qint64 elapsedUs = now.microsecondsSinceEpoch() - cachedAt.microsecondsSinceEpoch();
        return elapsedUs > std::chrono::duration_cast<std::chrono::microseconds>(ttl).count();
    }
};

Json cacheEntryToJson(const CacheEntry<Json>& entry);

// Reads the JSON form; throws JsonReadError when "cachedAt" is not an ISO-8601 text or
// "ttlMinutes" is not an integer. "data" is taken as it is (null when absent).
CacheEntry<Json> cacheEntryFromJson(const Json& json);

}  // namespace calvora
