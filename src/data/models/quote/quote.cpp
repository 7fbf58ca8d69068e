#include "data/models/quote/quote.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(Quote)

double Quote::resolveDepositAmount() const {
    if (depositAmount && *depositAmount > 0)
        return *depositAmount;
    if (!depositPercentage || !(*depositPercentage > 0))
        return 0.0;
    const double base = subtotal > 0 ? subtotal : total;
    return roundToCents(base * *depositPercentage / 100);
}

bool Quote::hasDepositRequirement() const {
    return depositRequired && resolveDepositAmount() > 0;
}

bool Quote::isAwaitingDepositPayment() const {
    return hasDepositRequirement() && !depositPaid && status != QuoteStatus::superseded;
}

bool Quote::isQuickBooksOnly() const {
    return source == QLatin1String("quickbooks") && projectId.isEmpty();
}

CALVORA_DEFINE_RECORD_FUNCTIONS(Quote)

}  // namespace calvora
