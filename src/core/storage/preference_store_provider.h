#pragma once

#include "core/state/providers.h"
#include "core/storage/preference_store.h"

#include <memory>

namespace calvora {

// The device's one preference store. Start-up puts the store it opened here (an override
// of the container); without one the provider opens the default store itself.
inline const Provider<std::shared_ptr<PreferenceStore>> preferenceStoreProvider{
    "preferenceStoreProvider", [](Ref) { return std::make_shared<PreferenceStore>(); }};

}  // namespace calvora
