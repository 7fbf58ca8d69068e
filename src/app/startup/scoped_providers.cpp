#include "app/startup/scoped_providers.h"

#include "presentation/common/shell/facility_scope_cache.h"

#include <QMap>

#include <utility>

namespace calvora {

namespace {

QMap<QString, std::function<void(ProviderContainer&)>>& facilityScopedInvalidators() {
    static QMap<QString, std::function<void(ProviderContainer&)>> invalidators;
    return invalidators;
}

}  // namespace

std::optional<QString> ActiveFacilityIdNotifier::build() {
    return FacilityScopeCache::activeFacilityId();
}

QCoro::Task<> ActiveFacilityIdNotifier::setActiveFacility(std::optional<QString> facilityId) {
    QCoro::Task<> storing = FacilityScopeCache::setActiveFacility(std::move(facilityId));
    co_await storing;
    if (!mounted()) {
        co_return;
    }
    setState(FacilityScopeCache::activeFacilityId());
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

bool registerFacilityScopedProvider(const QString& name, std::function<void(ProviderContainer&)> invalidate) {
    if (!facilityScopedProviderOrder().contains(name) || !invalidate) {
        return false;
    }
    facilityScopedInvalidators().insert(name, std::move(invalidate));
    return true;
}

void clearFacilityScopedProvidersForTests() {
    facilityScopedInvalidators().clear();
}

void invalidateFacilityScopedProviders(ProviderContainer& container) {
    const auto& invalidators = facilityScopedInvalidators();
    for (const QString& name : facilityScopedProviderOrder()) {
        const auto it = invalidators.constFind(name);
        if (it != invalidators.cend()) {
            it.value()(container);
        }
    }
}

}  // namespace calvora
