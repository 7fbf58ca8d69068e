#pragma once

#include "core/state/providers.h"

#include <QString>

#include <memory>
#include <optional>

namespace calvora {

// The device's time-zone name for the "X-Timezone" header. Start-up detects it in the
// background, so the name may arrive before or after the first request; until then the
// header is left out. UI thread only.
class TimezoneHeaderCache {
public:
    // An empty name is kept as none.
    void setTimezone(const QString& name);
    std::optional<QString> timezone() const;

private:
    std::optional<QString> name_;
};

// The program's one cache, read by the backend client. Start-up overrides it with the
// object its time-zone detection fills, as that detection may outlive the container's start.
inline const Provider<std::shared_ptr<TimezoneHeaderCache>> timezoneHeaderCacheProvider{
    "timezoneHeaderCacheProvider", [](Ref) { return std::make_shared<TimezoneHeaderCache>(); }};

}  // namespace calvora
