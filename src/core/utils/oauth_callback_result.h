#pragma once

#include <QString>

#include <optional>

namespace calvora {

// What the external sign-in's local callback received.
struct OAuthCallbackResult {
    std::optional<QString> token;
    std::optional<QString> userId;
    std::optional<QString> name;
    std::optional<QString> error;

    // A non-empty token and no error.
    bool isSuccess() const { return token && !token->isEmpty() && !error; }
};

}  // namespace calvora
