#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/router/route_state.h"
#include "core/router/route_table.h"
#include "core/services/permission_service.h"
#include "session/auth/auth_provider.h"

namespace calvora {

// What the gates read on every run.
struct GateInputs {
    // The session state; required (an empty source counts as signed out).
    std::function<AuthState()> session{};
    // The permission state; empty: nothing asked, nothing granted, not loading.
    std::function<PermissionState()> permissions{};
    // Reads and empties the e-mail of the user who signed out last; empty: nobody signed
    // out.
    std::function<std::optional<QString>()> takeLastSignedOutEmail{};
    // Told every location the gates see (the screen tracker); may be empty.
    std::function<void(const QString& location)> reportLocation{};
};

// The gates every router of the program runs before it shows a location: they send a
// visitor without a session to the sign-in page, walk a new user through the onboarding
// pages, turn custom-scheme links and older addresses into current locations, and send a
// freshly signed-in user home (or back where the sign-in was asked for).
//
// One AppGates serves several routers: each takes its own redirect() (which remembers
// for that router whether the first "/" was already sent home).
//
// Every location needs a session except the public pages: sign-in, registration,
// password reset, the public piece pages, the invitation page and the callbacks.
class AppGates {
public:
    explicit AppGates(GateInputs inputs);

    // A redirect for one router's configuration. Only the main router's redirect tells
    // reportLocation what it sees: the screen tracker follows the main page, and moving
    // about inside a workspace tab does not change it.
    RouteRedirect redirect(bool reportsLocations = true) const;

    // One run of the gates over a location; `initialRootHandled` is the router's mark.
    std::optional<QString> run(const RouteState& state, bool& initialRootHandled) const;

    // Where the user belongs: the sign-in page without a user, the dashboard with a
    // company, the company set-up for a shop user without one, "/" otherwise.
    static QString homeFor(const AuthState& session);
    // Whether a location may be shown without a session (by the route it matched).
    static bool isPublicRoute(const QString& fullPath);
    // The sign-in and onboarding pages.
    static bool isAuthFlowPage(const QString& path);
    // The location a link of the program's own scheme stands for ("tovrel://projects/42?tab=files"
    // gives "/projects/42?tab=files").
    static QString customSchemeTarget(const RouteUri& uri);

    static constexpr auto kCustomScheme = "tovrel";

private:
    std::shared_ptr<const GateInputs> inputs_;
};

// The next-step location of the dashboard's quote call to action: the newest unsent draft
// quote, else the quote list when quotes were saved, else the drawing of the newest project
// without a quote, else a new project.
QString quoteCtaRoute(const AuthCompany& company);

}  // namespace calvora
