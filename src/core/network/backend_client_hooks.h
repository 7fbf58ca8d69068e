#pragma once

// What the backend client reads from the rest of the program. Each slot is filled once, at
// start-up, from the part of the program that owns the value (the screen tracker, the
// app-state tracker, the facility cache, the location tracker, the locale holder and the
// maintenance manager). An empty slot means "nothing to send" for a header, "no one to
// tell" for an event. Everything here is read on the UI thread only, and only from memory.
// The program has one set (backendClientHooksProvider); the backend client keeps it.

#include "core/state/providers.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// The last position the location tracker sent.
struct LastKnownPosition {
    double latitude = 0;
    double longitude = 0;
    std::optional<double> accuracy{};
};

struct BackendClientHooks {
    // "X-Screen": the screen tracker's current screen (its context label override when set).
    std::function<std::optional<QString>()> currentScreen{};
    // "X-Screen-Route": the current location without its query and trailing slash.
    std::function<std::optional<QString>()> currentRoute{};
    // "X-App-State": "foreground" or "background"; "foreground" while nothing is connected.
    std::function<QString()> appState{};
    // "X-Facility-Id": the active facility.
    std::function<std::optional<QString>()> activeFacilityId{};
    // "X-Latitude", "X-Longitude", "X-Accuracy".
    std::function<std::optional<LastKnownPosition>()> lastPosition{};
    // "Accept-Language": a language tag such as "pt-BR".
    std::function<std::optional<QString>()> localeHeader{};

    // A 503 answer: the maintenance manager shows its overlay and starts its health poll.
    std::function<void()> notifyMaintenance{};
};

inline const Provider<std::shared_ptr<BackendClientHooks>> backendClientHooksProvider{
    "backendClientHooksProvider", [](Ref) { return std::make_shared<BackendClientHooks>(); }};

}  // namespace calvora
