#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/async/timer_source.h"
#include "core/router/route_state.h"
#include "core/state/providers.h"
#include "session/auth/auth_provider.h"

namespace calvora {

// What the sign-in callback screen ("/auth/callback", "/auth/social-callback") is built
// with, after the link was checked.
struct OAuthCallbackArguments {
    std::optional<QString> token;   // only when the link answers a sign-in this program started
    std::optional<QString> userId;  // query "user_id"
    std::optional<QString> name;
    std::optional<QString> error;  // the link's own error, or why its token was refused
    std::optional<QString> redirect;
    bool impersonate = false;  // only for an impersonation an administrator started here

    bool operator==(const OAuthCallbackArguments&) const = default;
};

// The sign-ins this program started and whose answer may come back as a link of its own
// scheme. A link carrying a session token is adopted only when its "state" parameter
// names one of them; so a link that some page or program hands to this one can never
// sign it into another account, nor start an impersonation on its own.
//
// Whoever sends the user to a sign-in page that answers with such a link takes a state
// here first (beginSignIn, or beginImpersonation from the back office) and puts it into
// the request as "state"; the answer must carry it back unchanged. Each state is good for
// one answer within kLifetime. UI thread only.
class PendingSignIns {
public:
    enum class Kind { signIn, impersonation };
    struct Pending {
        Kind kind = Kind::signIn;
        QString administratorId;  // who started an impersonation
        TimerSource::TimePoint started{};
    };

    static constexpr Milliseconds kLifetime{10 * 60 * 1000};

    // `clock` null: the system's.
    explicit PendingSignIns(TimerSource* clock = nullptr);
    PendingSignIns(const PendingSignIns&) = delete;
    PendingSignIns& operator=(const PendingSignIns&) = delete;

    // A fresh state (256 random bits) for an ordinary sign-in.
    QString beginSignIn();
    // A fresh state for an impersonation; none unless a platform administrator is signed
    // in now.
    std::optional<QString> beginImpersonation(const AuthState& session);
    // Takes the sign-in a state names (it cannot be used again); none when the state is
    // unknown or expired.
    std::optional<Pending> take(const QString& state);
    // Forgets every pending sign-in (for instance at sign-out).
    void clear();
    int count() const;

private:
    void dropExpired();

    TimerSource* clock_;
    QMap<QString, Pending> pending_;
};

// The callback screen's arguments from its location: "token", "user_id", "name", "error",
// "redirect" and "impersonate" ("1" asks for an impersonation), checked against the
// pending sign-ins:
// - a link with an error passes it on and adopts no token;
// - a token is kept only when "state" names a pending sign-in of the matching kind; an
//   impersonation also needs the administrator who started it to be still signed in;
// - otherwise the token is dropped and `error` says the link was not recognised.
OAuthCallbackArguments oauthCallbackArguments(const RouteState& state, PendingSignIns& pending,
                                              const AuthState& session);

// The program's record of started sign-ins, kept for the program's life so a state taken
// before the browser answers is still known when the link comes back. Tests override it
// with a record on their own clock.
inline const Provider<std::shared_ptr<PendingSignIns>> pendingSignInsProvider{
    "pendingSignInsProvider", [](Ref) { return std::make_shared<PendingSignIns>(); }};

// How a route table checks the callback links of one program (null: every token refused).
using OAuthCallbackVetting = std::function<OAuthCallbackArguments(const RouteState& state)>;

}  // namespace calvora
