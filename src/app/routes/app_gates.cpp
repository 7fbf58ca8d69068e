#include "app/routes/app_gates.h"

#include <QSet>

#include <utility>

#include "presentation/common/routing/route_names.h"
#include "core/router/route_uri.h"
#include "core/constants/app_enums.h"

namespace calvora {

namespace {

const QString kCompleteName = QStringLiteral("/complete-name");
const QString kUserType = QStringLiteral("/user-type");
const QString kInitialPreferences = QStringLiteral("/initial-preferences");
const QString kLocationPermission = QStringLiteral("/location-permission");
const QString kNotificationPermission = QStringLiteral("/notification-permission");

PermissionState nothingKnown() {
    PermissionState state;
    state.isLoading = false;
    return state;
}

}  // namespace

AppGates::AppGates(GateInputs inputs) : inputs_(std::make_shared<const GateInputs>(std::move(inputs))) {
}

RouteRedirect AppGates::redirect(bool reportsLocations) const {
    auto initialRootHandled = std::make_shared<bool>(false);
    AppGates gates = *this;
    if (!reportsLocations && inputs_->reportLocation) {
        GateInputs quiet = *inputs_;
        quiet.reportLocation = {};
        gates = AppGates(std::move(quiet));
    }
    return [gates, initialRootHandled](const RouteState& state) { return gates.run(state, *initialRootHandled); };
}

QString AppGates::homeFor(const AuthState& session) {
    if (!session.user) {
        return QStringLiteral("/auth/login");
    }
    if (session.user->company) {
        return QStringLiteral("/dashboard");
    }
    if (session.user->userType == UserType::fabricator) {
        return QStringLiteral("/company/setup");
    }
    return QStringLiteral("/");
}

bool AppGates::isPublicRoute(const QString& fullPath) {
    static const QSet<QString> publicRoutes{
        QStringLiteral("/splash"),        QStringLiteral("/login"),          QStringLiteral("/auth/login"),
        QStringLiteral("/register"),      QStringLiteral("/auth/register"),  QStringLiteral("/reset-password/:token"),
        QStringLiteral("/invite/:token"), QStringLiteral("/auth/callback"),  QStringLiteral("/auth/social-callback"),
        QStringLiteral("/gcal-callback"), QStringLiteral("/mscal-callback"), QStringLiteral("/piece/:id"),
        QStringLiteral("/pieces/:id"),    QStringLiteral("/pieces"),
    };
    return publicRoutes.contains(fullPath);
}

bool AppGates::isAuthFlowPage(const QString& path) {
    static const QSet<QString> pages{kCompleteName,
                                     kUserType,
                                     kInitialPreferences,
                                     kLocationPermission,
                                     kNotificationPermission,
                                     QStringLiteral("/auth/login"),
                                     QStringLiteral("/register")};
    return pages.contains(path);
}

QString AppGates::customSchemeTarget(const RouteUri& uri) {
    QString target = u'/' + uri.host;
    if (!uri.path.isEmpty() && uri.path != QLatin1String("/")) {
        target += uri.path;
    }
    target.replace(QLatin1String("//"), QLatin1String("/"));
    if (target.size() > 1 && target.endsWith(u'/')) {
        target.chop(1);
    }
    if (uri.hasQuery()) {
        target += u'?' + uri.query;
    }
    return target;
}

std::optional<QString> AppGates::run(const RouteState& state, bool& initialRootHandled) const {
    const GateInputs& in = *inputs_;
    if (in.reportLocation) {
        in.reportLocation(state.location());
    }
    const AuthState session = in.session ? in.session() : AuthState::signedOut();
    const PermissionState permissions = in.permissions ? in.permissions() : nothingKnown();
    const RouteUri& uri = state.uri;

    // Links of the program's own scheme name their page by host and path.
    if (uri.scheme == QLatin1String(kCustomScheme)) {
        return customSchemeTarget(uri);
    }

    const QString pathAndQuery = uri.hasQuery() ? uri.path + u'?' + uri.query : uri.path;
    const QString current = RouteNames::resolveLegacyDetailUrl(pathAndQuery);
    if (current != pathAndQuery) {
        return current;
    }

    if (session.isLoading()) {
        return std::nullopt;
    }

    const QString& path = state.matchedLocation;
    if (path == QLatin1String("/splash") || (path == QLatin1String("/") && !initialRootHandled)) {
        initialRootHandled = true;
        return homeFor(session);
    }

    const bool authenticated = session.isAuthenticated();
    const bool onAuthFlow = isAuthFlowPage(path);

    if (authenticated && session.needsName && path != kCompleteName) {
        return kCompleteName;
    }
    if (authenticated && session.needsUserType && path != kUserType && path != kCompleteName) {
        return kUserType;
    }
    if (authenticated && session.needsSettingsConfirmation && !session.needsUserType && !session.needsName &&
        path != kInitialPreferences) {
        return kInitialPreferences;
    }
    if (!authenticated && !isPublicRoute(state.fullPath)) {
        return QStringLiteral("/auth/login?redirect=") + encodeUriComponent(state.location());
    }

    const bool needsNothing = !session.needsName && !session.needsUserType && !session.needsSettingsConfirmation;
    const bool locationUnasked = !permissions.locationPermissionAsked && !permissions.hasLocationPermission;
    const bool notificationUnasked = !permissions.notificationPermissionAsked && !permissions.hasNotificationPermission;
    if (authenticated && needsNothing && !permissions.isLoading && !onAuthFlow) {
        if (locationUnasked) {
            return kLocationPermission;
        }
        if (notificationUnasked) {
            return kNotificationPermission;
        }
    }

    if (!authenticated || session.needsName || session.needsUserType || !onAuthFlow ||
        (path == kInitialPreferences && session.needsSettingsConfirmation)) {
        return std::nullopt;
    }
    if (path == kLocationPermission && locationUnasked) {
        return std::nullopt;
    }
    if (path == kNotificationPermission && notificationUnasked) {
        return std::nullopt;
    }

    // A signed-in user who needs nothing more stands on a sign-in or onboarding page.
    const QString redirect = state.queryParameter(QStringLiteral("redirect")).value_or(QString());
    if (!redirect.isEmpty()) {
        const std::optional<QString> lastEmail = in.takeLastSignedOutEmail ? in.takeLastSignedOutEmail() : std::nullopt;
        if (!lastEmail || (session.user && *lastEmail == session.user->email)) {
            return redirect;
        }
        return homeFor(session);
    }
    return homeFor(session);
}

QString quoteCtaRoute(const AuthCompany& company) {
    const QString draft = company.newestUnsentDraftQuoteId.value_or(QString());
    if (company.savedQuotesCount > 0 && !draft.isEmpty()) {
        return QStringLiteral("/quotes/detail/") + draft;
    }
    if (company.savedQuotesCount > 0) {
        return QStringLiteral("/quotes");
    }
    const QString project = company.newestUnquotedProjectId.value_or(QString());
    if (!project.isEmpty()) {
        return QStringLiteral("/drawing/") + project;
    }
    return QStringLiteral("/projects/create");
}

}  // namespace calvora
