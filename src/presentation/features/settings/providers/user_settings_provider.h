#pragma once

// The signed-in user's personal settings (UserSettings) as an asynchronous value: none
// while no session is authenticated; the settings the sign-in or start-up restore already
// loaded when they are waiting (the container's authCarryOverProvider), else loaded
// from the backend. Rebuilt when the session becomes (or stops being) authenticated or
// another user signs in.
//
// This is the holder of the personal settings that the settings hub shares; the
// first-run preferences confirm the settings through it.
#include "core/state/providers.h"
#include "data/models/company/user_settings.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace calvora {

class UserSettingsNotifier : public AsyncNotifier<std::optional<UserSettings>> {
public:
    QCoro::Task<std::optional<UserSettings>> build() override;

    // Saves the four choices as the user's complete settings with the confirmation done
    // ("confirm_settings" true): notification switches kept (on when unknown), new-message
    // and favourite notifications on, theme kept ("system" when unknown), auto-save on,
    // rounding "1/8", counter depth 25.5, time clock off, what's-new on, "24h", "cents",
    // layout "auto". The state becomes the settings the backend answered. False (and the
    // error state) on any failure; never throws.
    QCoro::Task<bool> confirmSettings(QString currency, QString locale, QString measurementUnit, QString timezone);

    // The JSON body confirmSettings sends for these choices over `current` (none: the
    // defaults above).
    static Json confirmationBody(const std::optional<UserSettings>& current, const QString& currency,
                                 const QString& locale, const QString& measurementUnit, const QString& timezone);
};

inline const AsyncNotifierProvider<UserSettingsNotifier> userSettingsProvider{"userSettingsProvider",
                                                                              {.scope = &userScope}};

}  // namespace calvora
