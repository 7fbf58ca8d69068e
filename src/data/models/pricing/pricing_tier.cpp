#include "data/models/pricing/pricing_tier.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(PricingTier)
CALVORA_PRICING_RECORD_JSON(TierPriceEntry)

CALVORA_DEFINE_RECORD_FUNCTIONS(PricingTier)
CALVORA_DEFINE_RECORD_FUNCTIONS(TierPriceEntry)

}  // namespace calvora
