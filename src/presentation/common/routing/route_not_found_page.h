#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/state/providers.h"

class QPushButton;

namespace calvora {

class EmptyState;
struct EmptyStateOptions;

// What the not-found page knows about the miss.
struct RouteMissDetails {
    QString location;         // the full location text
    QString matchedLocation;  // its path
    bool authenticated = false;
    bool needsUserType = false;
    std::optional<QString> routerError;  // the router's own message; none for a route without a screen yet

    bool operator==(const RouteMissDetails&) const = default;
};

// The report of a miss for the crash reporter.
struct RouteMissReport {
    QString message;  // "Route not found: <location>" or "Route redirect loop: <location>"
    QMap<QString, QString>
        tags;         // route_missed, route_is_web, route_authenticated, route_needs_user_type, route_failure
    QString context;  // the router's error message

    bool operator==(const RouteMissReport&) const = default;
};

RouteMissReport routeMissReport(const RouteMissDetails& details);

// The crash reporter's intake for route misses. A page reports to its container's;
// empty (nothing reported) unless start-up connects the crash reporter.
using RouteMissReporter = std::function<void(const RouteMissReport&)>;
inline const Provider<RouteMissReporter> routeMissReporterProvider{"routeMissReporterProvider",
                                                                   [](Ref) { return RouteMissReporter{}; }};

// A location's text for showing and reporting, with the values of query parameters that
// carry secrets (tokens, passwords, secrets) replaced by "[REDACTED]".
QString redactedLocation(const QString& location);

// The page for a location that no route matches (or that only loops between redirects),
// and for a route whose screen is not wired yet: the error symbol, "Page not found", the
// location, and a button back to "/". A router miss (one with a router error) is reported
// once to the crash reporter when the page is first shown.
class RouteNotFoundPage : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kPageKey = "route-not-found";

    explicit RouteNotFoundPage(RouteMissDetails details, QWidget* parent = nullptr);

    const RouteMissDetails& details() const { return details_; }
    // For a kept page that now stands for another location.
    void setDetails(RouteMissDetails details);
    bool reported() const { return reported_; }

    QString titleText() const;
    QString messageText() const;
    QPushButton* homeButton() const;

signals:
    // After the button was pressed (the router of the page was told to go to "/").
    void backToHomeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    EmptyStateOptions options();
    void retranslate();
    void reportIfDue();
    void goHome();

    RouteMissDetails details_;
    EmptyState* empty_ = nullptr;
    bool reported_ = false;
};

}  // namespace calvora
