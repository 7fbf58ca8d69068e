#include "data/models/pricing/price_history.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(PriceHistory)

CALVORA_DEFINE_RECORD_FUNCTIONS(PriceHistory)

}  // namespace calvora
