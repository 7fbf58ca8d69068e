#pragma once

#include <QString>

#include "core/state/notifier.h"
#include "core/state/providers.h"

namespace calvora {

// Whether money amounts are shown. A company member whose membership does not grant
// "pricing.view_prices" never sees them (the value stays false and nothing is stored);
// everyone else sees them unless they switched them off on this device
// ("auth_show_financials", true when nothing is stored). Worked out again whenever the
// session changes. The choice is kept in the container's preferenceStoreProvider; a null
// store there means no stored choice (amounts shown) and toggle() changes nothing.
class FinancialVisibilityNotifier : public Notifier<bool> {
public:
    static constexpr auto kPreferenceKey = "auth_show_financials";

    bool build() override;

    // Flips the choice: stores it first, then shows it. False (nothing stored, nothing
    // changed) without the permission or when the store refuses the write.
    bool toggle();

    // True without a signed-in user or without a company membership; otherwise what the
    // membership says about "pricing.view_prices".
    bool hasPermission();
};

inline const NotifierProvider<FinancialVisibilityNotifier> financialVisibilityProvider{"financialVisibilityProvider"};

}  // namespace calvora
