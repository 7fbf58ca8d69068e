#include "data/models/quote/quote_line_item.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(QuoteLineItem)
CALVORA_QUOTE_RECORD_JSON(QuoteCustomItem)
CALVORA_QUOTE_RECORD_JSON(QuoteView)

CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteLineItem)
CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteCustomItem)
CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteView)

}  // namespace calvora
