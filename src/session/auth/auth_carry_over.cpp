#include "session/auth/auth_carry_over.h"

#include <utility>

namespace calvora {

void AuthCarryOver::setLastSignedOutEmail(std::optional<QString> email) {
    lastSignedOutEmail_ = std::move(email);
}

std::optional<QString> AuthCarryOver::takeLastSignedOutEmail() {
    return std::exchange(lastSignedOutEmail_, std::nullopt);
}

void AuthCarryOver::setPrefetchedUserSettings(std::optional<UserSettings> settings) {
    prefetchedUserSettings_ = std::move(settings);
}

std::optional<UserSettings> AuthCarryOver::takePrefetchedUserSettings() {
    return std::exchange(prefetchedUserSettings_, std::nullopt);
}

}  // namespace calvora
