#include "core/network/token_invalidation_manager.h"

namespace calvora {

namespace {

struct TokenState {
    std::optional<QString> token;
    std::optional<QString> userId;
    std::optional<TokenInvalidationManager::Clock> authenticatedAt;
    bool loggingOut = false;
    std::function<void()> onInvalidated;
    std::function<void(const QString&)> onAdopted;
    TimerSource* timeSource = nullptr;
};

TokenState& tokenState() {
    static TokenState state;
    return state;
}

TimerSource& tokenClock() {
    TimerSource* source = tokenState().timeSource;
    return source ? *source : TimerSource::system();
}

}  // namespace

std::optional<QString> TokenInvalidationManager::cachedToken() {
    return tokenState().token;
}

std::optional<QString> TokenInvalidationManager::cachedUserId() {
    return tokenState().userId;
}

std::optional<TokenInvalidationManager::Clock> TokenInvalidationManager::authenticatedAt() {
    return tokenState().authenticatedAt;
}

bool TokenInvalidationManager::isLoggingOut() {
    return tokenState().loggingOut;
}

void TokenInvalidationManager::setToken(const std::optional<QString>& token, const std::optional<QString>& userId) {
    TokenState& state = tokenState();
    state.token = token;
    state.userId = token ? userId : std::nullopt;
}

void TokenInvalidationManager::clearToken() {
    setToken(std::nullopt, std::nullopt);
}

void TokenInvalidationManager::markAuthenticated() {
    tokenState().authenticatedAt = tokenClock().now();
}

void TokenInvalidationManager::markLoggingOut() {
    tokenState().loggingOut = true;
}

void TokenInvalidationManager::finishLoggingOut() {
    tokenState().loggingOut = false;
}

bool TokenInvalidationManager::isInGracePeriod() {
    const auto& at = tokenState().authenticatedAt;
    return at && tokenClock().now() - *at < kGracePeriod;
}

void TokenInvalidationManager::notifyInvalidation() {
    if (isLoggingOut() || isInGracePeriod()) {
        return;
    }
    clearToken();
    // A copy: the callback may register another one.
    const auto callback = tokenState().onInvalidated;
    if (callback) {
        callback();
    }
}

void TokenInvalidationManager::adoptToken(const QString& token, const std::optional<QString>& userId) {
    setToken(token, userId);
    const auto callback = tokenState().onAdopted;
    if (callback) {
        callback(token);
    }
}

void TokenInvalidationManager::setOnInvalidated(std::function<void()> callback) {
    tokenState().onInvalidated = std::move(callback);
}

void TokenInvalidationManager::setOnTokenAdopted(std::function<void(const QString&)> callback) {
    tokenState().onAdopted = std::move(callback);
}

void TokenInvalidationManager::setTimeSource(TimerSource* source) {
    tokenState().timeSource = source;
}

void TokenInvalidationManager::resetForTests() {
    tokenState() = TokenState{};
}

}  // namespace calvora
