#pragma once

#include <QString>

#include <vector>

#include "engine/engine_api.h"

namespace calvora::runner {

// How a native platform layer reaches the engine.
enum class PluginBinding {
    SeparateLibrary,   // its own layer, announced through its registration entry
    LinkedIntoRunner,  // part of the runner program itself
    RegistrarOnly,     // a registrar is asked for and nothing is registered on it
};

struct NativePlugin {
    const char* name;
    PluginBinding binding;
    void (*registerWithRegistrar)(CalvoraPluginRegistrar* registrar);  // null for RegistrarOnly
};

// The seventeen native platform layers, in the order they are registered.
const std::vector<NativePlugin>& nativePlugins();

}  // namespace calvora::runner
