#pragma once

#include <QString>

#include <optional>

namespace calvora {

// The device's time-zone name for the "X-Timezone" header, fed once at start-up.
class TimezoneHeaderCache {
public:
    TimezoneHeaderCache() = delete;

    // An empty name is kept as none.
    static void setTimezone(const QString& name);
    static std::optional<QString> timezone();
};

}  // namespace calvora
