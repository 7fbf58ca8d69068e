#include "data/models/quote/order_summary.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(QuoteSummary)
CALVORA_QUOTE_RECORD_JSON(PaymentRecord)
CALVORA_QUOTE_RECORD_JSON(OrderMonthStats)
CALVORA_QUOTE_RECORD_JSON(OrderStats)

}  // namespace calvora
