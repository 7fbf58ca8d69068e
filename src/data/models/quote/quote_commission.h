#pragma once

// The sales commission that applies to a quote while it is priced. Quote pricing builds it
// from the commission settings of the project's client; an inclusive commission is added to
// the quote total, a deductive one leaves the total unchanged.
#include "data/models/quote/quote_enums.h"

#include <optional>

namespace calvora {

struct QuoteCommissionConfig {
    bool enabled = false;
    std::optional<CommissionType> type;          // none counts as not inclusive
    std::optional<CommissionRateType> rateType;  // none counts as percentage
    double percentage = 0.0;                     // percent of the total
    double fixedAmount = 0.0;                    // in the quote's currency
    bool visibleToCustomer = false;

    // The commission on `total`, unrounded: 0.0 when off or for a total not above 0;
    // otherwise total * (percentage / 100) for the percentage kinds plus fixedAmount for
    // the fixed kinds.
    double computeAmount(double total) const;
    bool isInclusive() const { return enabled && type == CommissionType::inclusive; }
};

}  // namespace calvora
