#pragma once

// The launcher badge kept equal to the unread messages plus the unread notifications. The
// root view watches it for its whole life, so the badge follows every change of either count.
#include "core/state/providers.h"

#include <optional>

namespace calvora {

// The count an unread counter adds to the badge: none while it loads or after it failed.
std::optional<int> settledUnreadCount(const AsyncValue<int>& count);

// Watches both counts, sets the badge to their sum and gives the sum.
int syncBadgeWithUnreadCounts(Ref ref);

inline const Provider<int> badgeSyncProvider{
    "badgeSyncProvider", [](Ref ref) { return syncBadgeWithUnreadCounts(ref); }, {.autoDispose = true}};

}  // namespace calvora
