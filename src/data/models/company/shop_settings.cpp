#include "data/models/company/shop_settings.h"

namespace calvora {

ShopSettings ShopSettings::defaults() {
    ShopSettings settings;
    settings.capacity = ShopCapacity{5, 25, 3};
    settings.shifts = {
        Shift{QStringLiteral("Manhã"), QStringLiteral("06:00"), QStringLiteral("14:00")},
        Shift{QStringLiteral("Tarde"), QStringLiteral("14:00"), QStringLiteral("22:00")},
    };
    return settings;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(ShopCapacity)
CALVORA_DEFINE_RECORD_FUNCTIONS(Shift)
CALVORA_DEFINE_RECORD_FUNCTIONS(ShopSettings)

}  // namespace calvora
