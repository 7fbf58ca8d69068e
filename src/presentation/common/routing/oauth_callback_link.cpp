#include "presentation/common/routing/oauth_callback_link.h"

#include "presentation/common/routing/shell_view_kit.h"
#include "core/services/social_auth_service.h"

namespace calvora {

namespace {

QString linkNotRecognized() {
    return shellTextsFor(nullptr).signInLinkNotRecognized();
}

}  // namespace

PendingSignIns::PendingSignIns(TimerSource* clock) : clock_(clock ? clock : &TimerSource::system()) {
}

QString PendingSignIns::beginSignIn() {
    dropExpired();
    const QString state = OAuthLoopbackServer::randomState();
    pending_.insert(state, Pending{Kind::signIn, QString(), clock_->now()});
    return state;
}

std::optional<QString> PendingSignIns::beginImpersonation(const AuthState& session) {
    if (!session.isAuthenticated() || !session.user || !session.user->isAdmin) {
        return std::nullopt;
    }
    dropExpired();
    const QString state = OAuthLoopbackServer::randomState();
    pending_.insert(state, Pending{Kind::impersonation, session.user->id, clock_->now()});
    return state;
}

std::optional<PendingSignIns::Pending> PendingSignIns::take(const QString& state) {
    dropExpired();
    const auto it = pending_.find(state);
    if (state.isEmpty() || it == pending_.end()) {
        return std::nullopt;
    }
    Pending found = *it;
    pending_.erase(it);
    return found;
}

void PendingSignIns::clear() {
    pending_.clear();
}

int PendingSignIns::count() const {
    return int(pending_.size());
}

void PendingSignIns::dropExpired() {
    const TimerSource::TimePoint now = clock_->now();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (now - it->started > kLifetime) {
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

OAuthCallbackArguments oauthCallbackArguments(const RouteState& state, PendingSignIns& pending,
                                              const AuthState& session) {
    OAuthCallbackArguments arguments;
    arguments.userId = state.queryParameter(QStringLiteral("user_id"));
    arguments.name = state.queryParameter(QStringLiteral("name"));
    arguments.error = state.queryParameter(QStringLiteral("error"));
    arguments.redirect = state.queryParameter(QStringLiteral("redirect"));
    const std::optional<QString> token = state.queryParameter(QStringLiteral("token"));
    const bool asksImpersonation = state.queryParameter(QStringLiteral("impersonate")) == QStringLiteral("1");

    const std::optional<PendingSignIns::Pending> started =
        pending.take(state.queryParameter(QStringLiteral("state")).value_or(QString()));
    if (arguments.error || !token || token->isEmpty()) {
        // Nothing to adopt: the screen shows the link's error or the missing token.
        if (token && !arguments.error) {
            arguments.token = token;
        }
        return arguments;
    }

    bool accepted = false;
    if (started && started->kind == PendingSignIns::Kind::signIn) {
        accepted = !asksImpersonation;
    } else if (started && started->kind == PendingSignIns::Kind::impersonation) {
        accepted = asksImpersonation && session.isAuthenticated() && session.user && session.user->isAdmin &&
                   session.user->id == started->administratorId;
    }
    if (!accepted) {
        arguments.error = linkNotRecognized();
        return arguments;
    }
    arguments.token = token;
    arguments.impersonate = asksImpersonation;
    return arguments;
}

}  // namespace calvora
