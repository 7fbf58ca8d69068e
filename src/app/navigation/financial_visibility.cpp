#include "app/navigation/financial_visibility.h"

#include <utility>

#include "core/storage/preference_store.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

std::shared_ptr<PreferenceStore>& financialPreferences() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

bool permitsPrices(const AuthState& session) {
    const AuthCompany* membership = session.company();
    return !membership || membership->hasPermission(QStringLiteral("pricing.view_prices"));
}

}  // namespace

void FinancialVisibilityNotifier::usePreferenceStore(std::shared_ptr<PreferenceStore> store) {
    financialPreferences() = std::move(store);
}

bool FinancialVisibilityNotifier::build() {
    if (!permitsPrices(ref().watch(authProvider))) {
        return false;
    }
    const std::shared_ptr<PreferenceStore> store = financialPreferences();
    if (!store) {
        return true;
    }
    return store->getBool(QLatin1String(kPreferenceKey)).value_or(true);
}

bool FinancialVisibilityNotifier::hasPermission() {
    return permitsPrices(ref().read(authProvider));
}

bool FinancialVisibilityNotifier::toggle() {
    const std::shared_ptr<PreferenceStore> store = financialPreferences();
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
