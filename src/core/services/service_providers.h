#pragma once

// The state container's doors to the app-wide services that hold state of their own.

#include "core/network/backend_http_client.h"
#include "core/services/badge_service.h"
#include "core/services/notification_service.h"
#include "core/services/permission_service.h"
#include "core/services/social_auth_service.h"
#include "core/state/providers.h"
#include "core/storage/preference_store_provider.h"

#include <memory>

namespace calvora {

// The launcher badge, kept for the run. Start-up initialises it and removes the badge;
// the root view removes it again when the program returns to the foreground, sign-out too.
inline const Provider<std::shared_ptr<BadgeService>> badgeServiceProvider{
    "badgeServiceProvider", [](Ref) { return std::make_shared<BadgeService>(); }};

// External sign-in (browser and Apple); keeps the Apple availability answer. Kept for the run.
inline const Provider<std::shared_ptr<SocialAuthService>> socialAuthServiceProvider{
    "socialAuthServiceProvider", [](Ref) { return std::make_shared<SocialAuthService>(); }};

// Push registration and local desktop notifications, kept for the run. Made anew with a
// fresh push state whenever the backend client changes, so a token is never sent through
// a client of an earlier configuration.
inline const Provider<std::shared_ptr<NotificationService>> notificationServiceProvider{
    "notificationServiceProvider",
    [](Ref ref) { return std::make_shared<NotificationService>(ref.watch(apiClientProvider)); }};

// The permission state holder of the permission screens and the router's gates; dropped
// once nothing watches it, and each new one reads the stored asked flags again.
std::shared_ptr<PermissionNotifier> makePermissionNotifier(Ref ref);

inline const Provider<std::shared_ptr<PermissionNotifier>> permissionProvider{
    "permissionProvider", [](Ref ref) { return makePermissionNotifier(ref); }, {.autoDispose = true}};

}  // namespace calvora
