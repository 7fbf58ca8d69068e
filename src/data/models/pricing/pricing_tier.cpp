#include "data/models/pricing/pricing_tier.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(PricingTier)
CALVORA_PRICING_RECORD_JSON(TierPriceEntry)

}  // namespace calvora
