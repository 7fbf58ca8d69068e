#pragma once

#include "core/state/providers.h"

#include <QString>

#include <memory>
#include <optional>

namespace calvora {

struct BackendClientHooks;

// Which screen the user is on, for the "X-Screen" and "X-Screen-Route" headers of every
// backend request, so server logs, support tickets and error reports read in context.
//
// Fed with every location the main router resolves (the root view passes the container's
// tracker's updateFromRoute as AppRoutingOptions::reportLocation); a screen may describe
// more precisely what it is doing with reportScreenContext() and clears that when it goes.
// The program has one (screenTrackerProvider), never reset: a user change keeps the last
// values until the next navigation.
class ScreenTracker {
public:
    // The location's path (no query, one trailing "/" removed; none when that is empty)
    // always replaces the route; the screen name is replaced only when the location
    // names one (sign-in pages and the splash leave the previous name).
    void updateFromRoute(const QString& location);

    // The screen's own description when set, else the route's screen name.
    std::optional<QString> currentScreen() const;
    // The route's screen name alone.
    const std::optional<QString>& screen() const { return screen_; }
    // The path of the current location.
    const std::optional<QString>& route() const { return route_; }
    const std::optional<QString>& contextOverride() const { return override_; }

    // Stores the text trimmed; none or a blank text clears the override.
    void setContextOverride(const std::optional<QString>& text);

    // The English name of the screen a location shows, or none.
    static std::optional<QString> mapRouteToScreen(const QString& location);

    // Answers the backend client's "X-Screen" and "X-Screen-Route" from `tracker`.
    // Start-up calls it once per container.
    static void connectToBackendClient(BackendClientHooks& hooks, std::shared_ptr<const ScreenTracker> tracker);

    // Back to nothing known (tests).
    void clear();

private:
    std::optional<QString> screen_;
    std::optional<QString> route_;
    std::optional<QString> override_;
};

inline const Provider<std::shared_ptr<ScreenTracker>> screenTrackerProvider{
    "screenTrackerProvider", [](Ref) { return std::make_shared<ScreenTracker>(); }};

// A screen's own description of what it is doing, on the container's tracker; none clears it.
void reportScreenContext(ProviderContainer& container, const std::optional<QString>& text);

}  // namespace calvora
