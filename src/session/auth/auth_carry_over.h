#pragma once

#include "core/state/providers.h"
#include "data/models/company/user_settings.h"

#include <QString>

#include <memory>
#include <optional>

namespace calvora {

// What one session leaves for the next step of the same program: the e-mail of the user
// whose session ended last, and the user's settings as the restore or a sign-in loaded
// them. Both are taken (read and emptied) by their one reader. UI thread only.
class AuthCarryOver {
public:
    // None when nobody signed out, or when the session that ended had no user. The
    // router's gates take it after a sign-in that carries a "redirect" parameter, so
    // another user is never taken to the previous user's page.
    std::optional<QString> lastSignedOutEmail() const { return lastSignedOutEmail_; }
    void setLastSignedOutEmail(std::optional<QString> email);
    std::optional<QString> takeLastSignedOutEmail();

    // The user-settings holder takes them at its next build instead of loading them
    // again. The session holder empties them when a session ends, so the next user is
    // never given the previous user's settings.
    std::optional<UserSettings> prefetchedUserSettings() const { return prefetchedUserSettings_; }
    void setPrefetchedUserSettings(std::optional<UserSettings> settings);
    std::optional<UserSettings> takePrefetchedUserSettings();

private:
    std::optional<QString> lastSignedOutEmail_;
    std::optional<UserSettings> prefetchedUserSettings_;
};

// One per container, kept for its whole life: the session holder (rebuilt at every
// company switch) writes it, the user-settings holder and the router's gates read it.
inline const Provider<std::shared_ptr<AuthCarryOver>> authCarryOverProvider{
    "authCarryOverProvider", [](Ref) { return std::make_shared<AuthCarryOver>(); }};

}  // namespace calvora
