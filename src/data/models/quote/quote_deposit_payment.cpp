#include "data/models/quote/quote_deposit_payment.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(QuoteDepositPayment)
CALVORA_QUOTE_RECORD_JSON(ContractSummary)
CALVORA_QUOTE_RECORD_JSON(PaymentSummary)
CALVORA_QUOTE_RECORD_JSON(OrderSummary)

CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteDepositPayment)
CALVORA_DEFINE_RECORD_FUNCTIONS(ContractSummary)
CALVORA_DEFINE_RECORD_FUNCTIONS(PaymentSummary)
CALVORA_DEFINE_RECORD_FUNCTIONS(OrderSummary)

}  // namespace calvora
