#pragma once

// What a support ticket should know about the user's situation, gathered when the ticket
// is started and kept until the ticket form takes it.

#include "core/json/json.h"
#include "core/state/providers.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace calvora {

// The program's version and device as the start-up reads them.
struct AppInfoSnapshot {
    QString version{};
    QString buildNumber{};
    Json device = Json::object();  // the device description map
};

// UI thread only.
class TicketContextService {
public:
    // Builds the context map and keeps it as the pending context (replacing an earlier one):
    // "platform", "captured_at", "capture_source", "app_version", "device", "route",
    // "route_query", "inferred_module", "screen_size", "breakpoint", "locale", "timezone",
    // "tz_offset_minutes", "user", "company", "screen_context", in this order. A group whose
    // value cannot be read is left out; nothing fails. `view` is any widget of the window.
    void capture(const QString& captureSource, const Json& company, const QWidget* view, const Json& user);

    std::optional<Json> pendingContext() const;
    // The pending context, which is then none.
    std::optional<Json> takePendingContext();

    // A screen with more to tell (the drawing wizard) registers this while it is open and
    // removes it (an empty function) when it closes.
    void setScreenContextProvider(std::function<std::optional<Json>()> provider);

    // The product module of a route or an API path ("invoicing" for /projects/12/quotes).
    static QString inferModule(const QString& route);
    // "desktop" from 900 logical pixels, "tablet" from 600, else "mobile".
    static QString breakpointFor(int logicalWidth);

    // Where the router's current location (with its query) and the app information come
    // from; set once by the root view and the start-up.
    void setCurrentLocationSource(std::function<std::optional<QString>()> source);
    void setAppInfoSource(std::function<AppInfoSnapshot()> source);

private:
    std::optional<Json> pending_;
    std::function<std::optional<Json>()> screenContext_;
    std::function<std::optional<QString>()> currentLocation_;
    std::function<AppInfoSnapshot()> appInfo_;
};

// The container's ticket context: start-up gives it the app information, the root view its
// router's location, and the support side bar captures into it.
inline const Provider<std::shared_ptr<TicketContextService>> ticketContextServiceProvider{
    "ticketContextServiceProvider", [](Ref) { return std::make_shared<TicketContextService>(); }};

}  // namespace calvora
