#include "app/badge/badge_sync_provider.h"

#include "core/services/badge_service.h"
#include "core/services/service_providers.h"
#include "presentation/features/messaging/providers/unread_count_provider.h"
#include "presentation/features/notifications/providers/unread_notifications_count_provider.h"

namespace calvora {

std::optional<int> settledUnreadCount(const AsyncValue<int>& count) {
    if (count.isLoading() || count.hasError() || !count.hasValue()) {
        return std::nullopt;
    }
    return count.value();
}

int syncBadgeWithUnreadCounts(Ref ref) {
    const std::optional<int> messages = settledUnreadCount(ref.watch(unreadCountProvider));
    const std::optional<int> notifications = settledUnreadCount(ref.watch(unreadNotificationsCountProvider));
    const std::shared_ptr<BadgeService> badge = ref.read(badgeServiceProvider);
    return syncBadge(*badge, messages, notifications);
}

}  // namespace calvora
