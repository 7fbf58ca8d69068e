#include "core/network/token_invalidation_manager.h"

namespace calvora {

void TokenInvalidationManager::setToken(const std::optional<QString>& token, const std::optional<QString>& userId) {
    token_ = token;
    userId_ = token ? userId : std::nullopt;
}

void TokenInvalidationManager::clearToken() {
    setToken(std::nullopt, std::nullopt);
}

void TokenInvalidationManager::markAuthenticated() {
    authenticatedAt_ = clock_->now();
}

void TokenInvalidationManager::markLoggingOut() {
    loggingOut_ = true;
}

void TokenInvalidationManager::finishLoggingOut() {
    loggingOut_ = false;
}

bool TokenInvalidationManager::isInGracePeriod() const {
    return authenticatedAt_ && clock_->now() - *authenticatedAt_ < kGracePeriod;
}

void TokenInvalidationManager::notifyInvalidation() {
    if (isLoggingOut() || isInGracePeriod()) {
        return;
    }
    clearToken();
    // A copy: the callback may register another one.
    const auto callback = onInvalidated_;
    if (callback) {
        callback();
    }
}

void TokenInvalidationManager::adoptToken(const QString& token, const std::optional<QString>& userId) {
    setToken(token, userId);
    const auto callback = onAdopted_;
    if (callback) {
        callback(token);
    }
}

void TokenInvalidationManager::setOnInvalidated(std::function<void()> callback) {
    onInvalidated_ = std::move(callback);
}

void TokenInvalidationManager::setOnTokenAdopted(std::function<void(const QString&)> callback) {
    onAdopted_ = std::move(callback);
}

}  // namespace calvora
