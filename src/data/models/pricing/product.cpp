#include "data/models/pricing/product.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(ProductImage)
CALVORA_PRICING_RECORD_JSON(ProductStoneType)
CALVORA_PRICING_RECORD_JSON(ProductCategory)
CALVORA_PRICING_RECORD_JSON(ProductSupplier)
CALVORA_PRICING_RECORD_JSON(ProductLinkedProduct)
CALVORA_PRICING_RECORD_JSON(Product)

}  // namespace calvora
