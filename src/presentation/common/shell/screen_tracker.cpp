#include "presentation/common/shell/screen_tracker.h"

#include "core/network/backend_client_hooks.h"
#include "core/router/route_uri.h"

namespace calvora {

namespace {

enum class Match {
    prefix,
    exact,
    settingsSegment,  // "Settings: " + the path's second segment
    noNamePrefix,     // leaves the previous name
    noNameExact,
    drawing,  // "Drawing" or "Drawing: " + the step
};

struct ScreenRow {
    Match match;
    const char* route;
    const char* screen;
};

// Tested in order; the first match wins. Matching is on the raw path text, so "/payment"
// also covers "/payments".
const ScreenRow kScreenRows[] = {
    {Match::prefix, "/settings/calendar", "Calendar Settings"},
    {Match::prefix, "/settings/google-calendar", "Google Calendar"},
    {Match::prefix, "/settings/job-workflow", "Job Workflow"},
    {Match::prefix, "/settings/shop", "Shop Settings"},
    {Match::prefix, "/settings/quote-pdf", "Quote PDF Settings"},
    {Match::prefix, "/settings/email-template", "Email Templates"},
    {Match::prefix, "/settings/sms", "SMS Settings"},
    {Match::prefix, "/settings/facilities", "Facilities"},
    {Match::prefix, "/settings/kanban", "Kanban Setup"},
    {Match::prefix, "/settings/price-list", "Price Lists"},
    {Match::prefix, "/settings/payment-methods", "Payment Methods"},
    {Match::prefix, "/settings/payment-gateways", "Payment Gateways"},
    {Match::prefix, "/settings/tax-rates", "Tax Rates"},
    {Match::prefix, "/settings/client-portal", "Client Portal"},
    {Match::prefix, "/settings/drawing-line-styles", "Drawing Styles"},
    {Match::prefix, "/settings/delivery", "Delivery Settings"},
    {Match::prefix, "/settings/work-hours", "Work Hours"},
    {Match::prefix, "/settings/notifications", "Notification Settings"},
    {Match::prefix, "/settings/profile", "Profile"},
    {Match::prefix, "/settings/preferences", "Preferences"},
    {Match::prefix, "/settings/contract-templates", "Contracts"},
    {Match::prefix, "/settings/document-numbering", "Document Numbering"},
    {Match::prefix, "/settings/invoice", "Invoice Settings"},
    {Match::prefix, "/settings/trash", "Trash"},
    {Match::prefix, "/settings/api", "API Settings"},
    {Match::prefix, "/settings/backoffice", "Backoffice"},
    {Match::prefix, "/settings/admin", "Admin"},
    {Match::exact, "/settings", "Settings"},
    {Match::settingsSegment, "/settings/", nullptr},
    {Match::noNamePrefix, "/auth", nullptr},
    {Match::noNameExact, "/splash", nullptr},
    {Match::exact, "/complete-name", "Sign-up: Name"},
    {Match::exact, "/user-type", "Sign-up: Account Type"},
    {Match::exact, "/initial-preferences", "Sign-up: Preferences"},
    {Match::exact, "/email-verification", "Sign-up: Email Verification"},
    {Match::exact, "/fabricator-onboarding", "Sign-up: Welcome Tour"},
    {Match::exact, "/company/setup", "Sign-up: Company Setup"},
    {Match::exact, "/location-permission", "Sign-up: Location Permission"},
    {Match::exact, "/notification-permission", "Sign-up: Notification Permission"},
    {Match::exact, "", "Marketplace"},
    {Match::exact, "/search", "Marketplace"},
    {Match::exact, "/catalog", "Catalog"},
    {Match::exact, "/favorites", "Favorites"},
    {Match::exact, "/messages", "Messages"},
    {Match::exact, "/dashboard", "Dashboard"},
    {Match::exact, "/notifications", "Notifications"},
    {Match::prefix, "/calendar/activity/edit", "Edit Activity"},
    {Match::prefix, "/calendar/activity", "Activity Details"},
    {Match::prefix, "/calendar/schedule", "Week Schedule"},
    {Match::exact, "/calendar", "Calendar"},
    {Match::prefix, "/daily-routes", "Daily Routes"},
    {Match::prefix, "/best-day-route", "Best Day Route"},
    {Match::prefix, "/csv-import", "CSV Import"},
    {Match::prefix, "/clients/create", "New Client"},
    {Match::prefix, "/clients/edit", "Edit Client"},
    {Match::prefix, "/clients/detail", "Client Details"},
    {Match::exact, "/clients", "Clients List"},
    {Match::prefix, "/projects/create", "New Project"},
    {Match::prefix, "/projects/edit", "Edit Project"},
    {Match::prefix, "/projects/detail", "Project Details"},
    {Match::prefix, "/projects/kanban", "Kanban"},
    {Match::prefix, "/projects/job-map", "Job Map"},
    {Match::exact, "/projects", "Projects"},
    {Match::prefix, "/quotes/create", "New Quote"},
    {Match::prefix, "/quotes/edit", "Edit Quote"},
    {Match::prefix, "/quotes/detail", "Quote Details"},
    {Match::exact, "/quotes", "Quotes"},
    {Match::prefix, "/orders/detail", "Order Details"},
    {Match::exact, "/orders", "Orders"},
    {Match::prefix, "/invoices/create", "New Invoice"},
    {Match::prefix, "/invoices/edit", "Edit Invoice"},
    {Match::prefix, "/invoices/detail", "Invoice Details"},
    {Match::exact, "/invoices", "Invoices"},
    {Match::prefix, "/payment", "Payments"},
    {Match::prefix, "/commissions", "Commissions"},
    {Match::prefix, "/piece-analytics", "Piece Analytics"},
    {Match::prefix, "/piece/create", "New Piece"},
    {Match::prefix, "/piece/edit", "Edit Piece"},
    {Match::prefix, "/piece/label", "Labels"},
    {Match::prefix, "/piece", "Piece Details"},
    {Match::exact, "/pieces", "Inventory"},
    {Match::prefix, "/inventory", "Inventory"},
    {Match::drawing, "/drawing", nullptr},
    {Match::exact, "/materials", "Materials"},
    {Match::exact, "/suppliers", "Suppliers"},
    {Match::exact, "/edge-finishes", "Edge Finishes"},
    {Match::prefix, "/analytics", "Analytics"},
    {Match::prefix, "/financial-metrics", "Financial Metrics"},
    {Match::prefix, "/financial", "Financial"},
    {Match::prefix, "/company/team", "Team"},
    {Match::prefix, "/company", "Company"},
    {Match::prefix, "/quickbooks", "QuickBooks"},
    {Match::prefix, "/client-reviews", "Client Reviews"},
    {Match::prefix, "/reviews", "Reviews"},
    {Match::prefix, "/support-tickets", "Concierge"},
    {Match::exact, "/tasks", "Tasks"},
    {Match::prefix, "/procurement", "Procurement"},
    {Match::prefix, "/products", "Products"},
    {Match::exact, "/team-map", "Team Map"},
    {Match::prefix, "/time-clock", "Time Clock"},
    {Match::prefix, "/accounts", "Accounts"},
    {Match::exact, "/changelog", "Changelog"},
};

struct DrawingStep {
    const char* step;
    const char* name;
};

const DrawingStep kDrawingSteps[] = {
    {"counterDimensions", "Shape"}, {"curvesBumpouts", "Corners & Bumps"}, {"splashEdge", "Edge & Splash"},
    {"sinkCooktop", "Cutouts"},     {"colorEdge", "Material & Color"},     {"priceDetails", "Quote Summary"},
};

// The location before the first "?", with one trailing "/" removed.
QString trackedPath(const QString& location) {
    QString path = location.section(u'?', 0, 0);
    if (path.endsWith(u'/')) {
        path.chop(1);
    }
    return path;
}

// The row's verdict: no match, a name, or a match that gives no name.
struct Verdict {
    bool matched = false;
    std::optional<QString> name;
};

Verdict judge(const ScreenRow& row, const QString& path, const QString& location) {
    const QLatin1String route(row.route);
    switch (row.match) {
        case Match::prefix:
            return path.startsWith(route) ? Verdict{true, QString::fromUtf8(row.screen)} : Verdict{};
        case Match::exact:
            return path == route ? Verdict{true, QString::fromUtf8(row.screen)} : Verdict{};
        case Match::settingsSegment:
            if (!path.startsWith(route)) {
                return {};
            }
            return {true, QStringLiteral("Settings: ") + path.section(u'/', 2, 2)};
        case Match::noNamePrefix:
            return path.startsWith(route) ? Verdict{true, std::nullopt} : Verdict{};
        case Match::noNameExact:
            return path == route ? Verdict{true, std::nullopt} : Verdict{};
        case Match::drawing: {
            if (!path.startsWith(route)) {
                return {};
            }
            const QString step = RouteUri::parse(location).queryParameters().value(QStringLiteral("step"));
            for (const DrawingStep& known : kDrawingSteps) {
                if (step == QLatin1String(known.step)) {
                    return {true, QStringLiteral("Drawing: ") + QString::fromUtf8(known.name)};
                }
            }
            return {true, QStringLiteral("Drawing")};
        }
    }
    return {};
}

}  // namespace

std::optional<QString> ScreenTracker::mapRouteToScreen(const QString& location) {
    const QString path = trackedPath(location);
    for (const ScreenRow& row : kScreenRows) {
        const Verdict verdict = judge(row, path, location);
        if (verdict.matched) {
            return verdict.name;
        }
    }
    return std::nullopt;
}

void ScreenTracker::updateFromRoute(const QString& location) {
    const QString path = trackedPath(location);
    route_ = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    if (std::optional<QString> name = mapRouteToScreen(location)) {
        screen_ = std::move(name);
    }
}

std::optional<QString> ScreenTracker::currentScreen() const {
    if (override_ && !override_->isEmpty()) {
        return override_;
    }
    return screen_;
}

void ScreenTracker::setContextOverride(const std::optional<QString>& text) {
    const QString trimmed = text ? text->trimmed() : QString();
    override_ = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

void ScreenTracker::clear() {
    screen_.reset();
    route_.reset();
    override_.reset();
}

void ScreenTracker::connectToBackendClient(BackendClientHooks& hooks, std::shared_ptr<const ScreenTracker> tracker) {
    if (!tracker) {
        return;
    }
    hooks.currentScreen = [tracker] { return tracker->currentScreen(); };
    hooks.currentRoute = [tracker] { return tracker->route(); };
}

void reportScreenContext(ProviderContainer& container, const std::optional<QString>& text) {
    container.read(screenTrackerProvider)->setContextOverride(text);
}

}  // namespace calvora
