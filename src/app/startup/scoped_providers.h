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

#include <functional>
#include <optional>

namespace calvora {

class ProviderContainer;

// The active facility (none: all facilities). Starts from the facility scope cache, which
// start-up loads; a change goes through setActiveFacility only.
class ActiveFacilityIdNotifier : public Notifier<std::optional<QString>> {
public:
    std::optional<QString> build() override;
    // Stores the id through the cache, takes the cache's id as the state and refreshes
    // every facility-scoped list. Throws when the cache could not store it.
    QCoro::Task<> setActiveFacility(std::optional<QString> facilityId);
};

inline const NotifierProvider<ActiveFacilityIdNotifier> activeFacilityIdProvider{"activeFacilityIdProvider"};

// The lists that depend on the active facility, in the order they are refreshed. Each
// feature registers its own under its name (a family refreshes every member):
//   registerFacilityScopedProvider("clientsListProvider",
//                                  [](ProviderContainer& c) { c.invalidate(clientsListProvider); });
// The projects board registers its cache refresh under "invalidateProjectsKanbanCache"; it
// must not wait for the new fetch.
const QStringList& facilityScopedProviderOrder();
// False (nothing registered) for a name outside the list.
bool registerFacilityScopedProvider(const QString& name, std::function<void(ProviderContainer&)> invalidate);
void clearFacilityScopedProvidersForTests();

// Refreshes every registered facility-scoped list, in the order above.
void invalidateFacilityScopedProviders(ProviderContainer& container);

}  // namespace calvora
