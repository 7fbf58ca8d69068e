#pragma once

// The device's preference store as start-up and the root view reach it; the provider
// itself sits with the stores, so that services below start-up can read it too.
#include "core/storage/preference_store_provider.h"  // IWYU pragma: export
