#pragma once

// The services of other areas that the session holder calls around a sign-in and a
// sign-out: push registration, the launcher badge, the user's language and theme, the
// facility caches and the reset of every user-scoped provider.
//
// sessionServicesProvider gives the program's set: push through the program's NotificationService
// (notificationServiceProvider), the badge through badgeServiceProvider, the theme through
// appThemeProvider, the user-scoped reset through the container's userScope. The language
// holder, the locale detector and the two facility caches live in other areas: start-up
// overrides the provider with this set plus their slots, and an empty slot means there is
// nothing of that kind to do. Tests override the provider with a set of their own.
#include "core/state/providers.h"
#include "core/theme/theme_state.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace calvora {

struct SessionServices {
    // NotificationService.initialize: registers this device for push (fails on a desktop
    // without push; callers ignore that).
    std::function<QCoro::Task<>()> initializePush{};
    // NotificationService.removeTokenFromServer.
    std::function<QCoro::Task<>()> removePushToken{};
    // BadgeService.removeBadge.
    std::function<void()> removeBadge{};
    // LocaleNotifier.syncFromDatabase: applies a locale stored on the user's record
    // ("pt_BR", "en-US" or "pt").
    std::function<QCoro::Task<>(QString locale)> syncLocale{};
    // LocaleDetector.detectLocaleCode: the device's locale as "language-COUNTRY".
    std::function<QString()> detectLocaleCode{};
    // AppThemeNotifier.setThemeMode, called only when the mode differs from the current one.
    std::function<QCoro::Task<>(AppThemeMode mode)> applyThemeMode{};
    // FacilityScopeCache.clear and ProjectFacilityPreferenceCache.clear.
    std::function<QCoro::Task<>()> clearActiveFacility{};
    std::function<QCoro::Task<>()> clearLastProjectFacility{};
    // invalidateAllUserProviders: resets every user-scoped provider.
    std::function<void()> resetUserProviders{};
};

// The services of this area on the container of `ref` (the other areas' slots empty).
std::shared_ptr<const SessionServices> makeSessionServices(Ref ref);

inline const Provider<std::shared_ptr<const SessionServices>> sessionServicesProvider{
    "sessionServicesProvider", [](Ref ref) { return makeSessionServices(ref); }};

}  // namespace calvora
