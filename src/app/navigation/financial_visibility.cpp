#include "app/navigation/financial_visibility.h"

#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

bool permitsPrices(const AuthState& session) {
    const AuthCompany* membership = session.company();
    return !membership || membership->hasPermission(QStringLiteral("pricing.view_prices"));
}

}  // namespace

bool FinancialVisibilityNotifier::build() {
    if (!permitsPrices(ref().watch(authProvider))) {
        return false;
    }
    const std::shared_ptr<PreferenceStore> store = ref().watch(preferenceStoreProvider);
    if (!store) {
        return true;
    }
    return store->getBool(QLatin1String(kPreferenceKey)).value_or(true);
}

bool FinancialVisibilityNotifier::hasPermission() {
    return permitsPrices(ref().read(authProvider));
}

bool FinancialVisibilityNotifier::toggle() {
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    if (!hasPermission() || !store) {
        return false;
    }
    const bool next = !state();
    if (!store->setBool(QLatin1String(kPreferenceKey), next)) {
        return false;
    }
    setState(next);
    return true;
}

}  // namespace calvora
