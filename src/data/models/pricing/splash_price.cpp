#include "data/models/pricing/splash_price.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(SplashPrice)

CALVORA_DEFINE_RECORD_FUNCTIONS(SplashPrice)

}  // namespace calvora
