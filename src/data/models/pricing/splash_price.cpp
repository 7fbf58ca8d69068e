#include "data/models/pricing/splash_price.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(SplashPrice)

}  // namespace calvora
