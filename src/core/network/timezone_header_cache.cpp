#include "core/network/timezone_header_cache.h"

namespace calvora {

namespace {
std::optional<QString>& cachedTimezoneName() {
    static std::optional<QString> name;
    return name;
}
}  // namespace

void TimezoneHeaderCache::setTimezone(const QString& name) {
    cachedTimezoneName() = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> TimezoneHeaderCache::timezone() {
    return cachedTimezoneName();
}

}  // namespace calvora
