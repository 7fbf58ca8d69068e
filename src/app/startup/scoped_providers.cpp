#include "app/startup/scoped_providers.h"

#include "presentation/common/shell/facility_scope_cache.h"

#include <utility>

namespace calvora {

std::optional<QString> ActiveFacilityIdNotifier::build() {
    return ref().read(facilityScopeCacheProvider)->activeFacilityId();
}

QCoro::Task<> ActiveFacilityIdNotifier::setActiveFacility(std::optional<QString> facilityId) {
    // Held by this frame: the container may end while the store is written.
    const std::shared_ptr<FacilityScopeCache> cache = ref().read(facilityScopeCacheProvider);
    QCoro::Task<> storing = cache->setActiveFacility(std::move(facilityId));
    co_await storing;
    if (!mounted()) {
        co_return;
    }
    setState(cache->activeFacilityId());
    invalidateFacilityScopedProviders(ref().container());
}

const QStringList& facilityScopedProviderOrder() {
    static const QStringList order{
        QStringLiteral("facilitiesListProvider"),   QStringLiteral("clientsListProvider"),
        QStringLiteral("projectsListProvider"),     QStringLiteral("quotesListProvider"),
        QStringLiteral("pendingWarningsProvider"),  QStringLiteral("invalidateProjectsKanbanCache"),
        QStringLiteral("ordersListProvider"),       QStringLiteral("invoicesProvider"),
        QStringLiteral("inventoryListProvider"),    QStringLiteral("inventorySummaryProvider"),
        QStringLiteral("dashboardSummaryProvider"),
    };
    return order;
}

bool FacilityScopedRefreshes::add(const QString& name, std::function<void(ProviderContainer&)> invalidate) {
    if (!facilityScopedProviderOrder().contains(name) || !invalidate) {
        return false;
    }
    invalidators_.insert(name, std::move(invalidate));
    return true;
}

void FacilityScopedRefreshes::run(ProviderContainer& container) const {
    // A copy: a refresh may register another while the lists are refreshed.
    const auto invalidators = invalidators_;
    for (const QString& name : facilityScopedProviderOrder()) {
        const auto it = invalidators.constFind(name);
        if (it != invalidators.cend()) {
            it.value()(container);
        }
    }
}

void invalidateFacilityScopedProviders(ProviderContainer& container) {
    container.read(facilityScopedRefreshesProvider)->run(container);
}

}  // namespace calvora
