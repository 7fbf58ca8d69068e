#include "data/models/quote/order_summary.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(QuoteSummary)
CALVORA_QUOTE_RECORD_JSON(PaymentRecord)
CALVORA_QUOTE_RECORD_JSON(OrderMonthStats)
CALVORA_QUOTE_RECORD_JSON(OrderStats)

CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteSummary)
CALVORA_DEFINE_RECORD_FUNCTIONS(PaymentRecord)
CALVORA_DEFINE_RECORD_FUNCTIONS(OrderMonthStats)
CALVORA_DEFINE_RECORD_FUNCTIONS(OrderStats)

}  // namespace calvora
