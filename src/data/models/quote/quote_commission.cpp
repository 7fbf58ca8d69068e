#include "data/models/quote/quote_commission.h"

namespace calvora {

double QuoteCommissionConfig::computeAmount(double total) const {
    if (!enabled || !(total > 0))
        return 0.0;
    const CommissionRateType kind = rateType.value_or(CommissionRateType::percentage);
    double amount = 0.0;
    if (kind == CommissionRateType::percentage || kind == CommissionRateType::both)
        amount += total * (percentage / 100);
    if (kind == CommissionRateType::fixed || kind == CommissionRateType::both)
        amount += fixedAmount;
    return amount;
}

}  // namespace calvora
