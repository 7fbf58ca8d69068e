#pragma once

// The state container's doors to the app-wide services that hold state of their own.
// Both are kept alive for the run.

#include "core/services/badge_service.h"
#include "core/services/social_auth_service.h"
#include "core/state/providers.h"

#include <memory>

namespace calvora {

// The launcher badge. Start-up initialises it and removes the badge; the root view
// removes it again when the program returns to the foreground, sign-out too.
inline const Provider<std::shared_ptr<BadgeService>> badgeServiceProvider{
    "badgeServiceProvider", [](Ref) { return std::make_shared<BadgeService>(); }};

// External sign-in (browser and Apple); keeps the Apple availability answer.
inline const Provider<std::shared_ptr<SocialAuthService>> socialAuthServiceProvider{
    "socialAuthServiceProvider", [](Ref) { return std::make_shared<SocialAuthService>(); }};

}  // namespace calvora
