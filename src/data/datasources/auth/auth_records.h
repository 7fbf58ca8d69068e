#pragma once

// What the sign-in data source and the session repository answer besides the company
// records: the signed-in user with the first-run flags, the reply of an Apple sign-in, the
// stored impersonation, and the two e-mail verification replies.
#include "data/models/company/auth_user.h"

#include <QString>

namespace calvora {

// "/auth/user": the user with the company membership and the three first-run flags (each
// true only when the reply holds exactly true).
struct AuthUserStatus {
    AuthUser user;
    bool needsUserType = false;
    bool needsName = false;
    bool needsSettingsConfirmation = false;

    bool operator==(const AuthUserStatus&) const = default;
};

// An Apple sign-in: the session reply (user and token, no message) and the flags.
struct SocialAuthResult {
    AuthResponse response;
    bool needsUserType = false;
    bool needsName = false;
    bool needsSettingsConfirmation = false;
};

// An administrator acting as another user. `adminToken` is the administrator's own session
// token (a secret: never logged) or kNoAdminSession when there is nothing to return to.
struct ImpersonationSession {
    static constexpr auto kNoAdminSession = "no-admin-session";

    QString adminToken;
    QString userName;  // empty when none was stored

    bool operator==(const ImpersonationSession&) const = default;
};

// "/email/verification-status" and "/email/refresh", read from the whole reply.
struct EmailVerificationStatus {
    QString email;  // empty when the reply has none
    bool emailVerified = false;

    bool operator==(const EmailVerificationStatus&) const = default;
};

// "/email/send-verification": true when no mail went out because the address is confirmed.
struct SendVerificationResult {
    bool alreadyVerified = false;

    bool operator==(const SendVerificationResult&) const = default;
};

}  // namespace calvora
