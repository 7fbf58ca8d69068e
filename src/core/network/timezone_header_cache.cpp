#include "core/network/timezone_header_cache.h"

namespace calvora {

void TimezoneHeaderCache::setTimezone(const QString& name) {
    name_ = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> TimezoneHeaderCache::timezone() const {
    return name_;
}

}  // namespace calvora
