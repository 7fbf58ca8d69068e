#pragma once

// The active facility that scopes the lists of clients, projects, quotes, orders, invoices
// and stock, and the refresh of every facility-scoped list after it changes. (The other
// app-wide holders: money visibility and the user's type in app/navigation, the floating
// support button in the scaffold's support side bar.)

#include "core/state/notifier.h"
#include "core/state/providers.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <QMap>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

class ProviderContainer;

// The active facility (none: all facilities). Starts from the container's facility scope
// cache, which start-up loads; a change goes through setActiveFacility only.
class ActiveFacilityIdNotifier : public Notifier<std::optional<QString>> {
public:
    std::optional<QString> build() override;
    // Stores the id through the cache, takes the cache's id as the state and refreshes
    // every facility-scoped list. Throws when the cache could not store it.
    QCoro::Task<> setActiveFacility(std::optional<QString> facilityId);
};

inline const NotifierProvider<ActiveFacilityIdNotifier> activeFacilityIdProvider{"activeFacilityIdProvider"};

// The lists that depend on the active facility, in the order they are refreshed. Each
// feature adds its own under its name to the container's set (a family refreshes every
// member):
//   container.read(facilityScopedRefreshesProvider)->add(
//       "clientsListProvider", [](ProviderContainer& c) { c.invalidate(clientsListProvider); });
// The projects board registers its cache refresh under "invalidateProjectsKanbanCache"; it
// must not wait for the new fetch.
const QStringList& facilityScopedProviderOrder();

class FacilityScopedRefreshes {
public:
    // False (nothing registered) for a name outside the order or an empty refresh.
    bool add(const QString& name, std::function<void(ProviderContainer&)> invalidate);
    // Runs every registered refresh on `container`, in the order above.
    void run(ProviderContainer& container) const;

private:
    QMap<QString, std::function<void(ProviderContainer&)>> invalidators_;
};

// The container's set of facility-scoped refreshes: each program (and test) has its own.
inline const Provider<std::shared_ptr<FacilityScopedRefreshes>> facilityScopedRefreshesProvider{
    "facilityScopedRefreshesProvider", [](Ref) { return std::make_shared<FacilityScopedRefreshes>(); }};

// Refreshes every facility-scoped list registered on the container, in the order above.
void invalidateFacilityScopedProviders(ProviderContainer& container);

}  // namespace calvora
