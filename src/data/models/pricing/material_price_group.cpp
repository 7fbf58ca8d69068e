#include "data/models/pricing/material_price_group.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(MaterialPriceGroup)

CALVORA_DEFINE_RECORD_FUNCTIONS(MaterialPriceGroup)

}  // namespace calvora
