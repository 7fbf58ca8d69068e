#include "native_plugins.h"

namespace calvora::runner {

namespace {

// The registration entry every platform layer of this runner shares: the layer's
// work is done inside the application; the runner only announces that the desktop
// facility behind it is present.
void announce(CalvoraPluginRegistrar* registrar) {
    if (registrar != nullptr && registrar->mark_registered != nullptr) {
        registrar->mark_registered(registrar);
    }
}

}  // namespace

const std::vector<NativePlugin>& nativePlugins() {
    static const std::vector<NativePlugin> plugins{
        {"app_links", PluginBinding::SeparateLibrary, &announce},
        {"audio_playback", PluginBinding::SeparateLibrary, &announce},
        {"connectivity", PluginBinding::SeparateLibrary, &announce},
        {"file_drop", PluginBinding::SeparateLibrary, &announce},
        {"file_selector", PluginBinding::SeparateLibrary, &announce},
        {"firebase_core", PluginBinding::LinkedIntoRunner, &announce},
        {"gl_texture", PluginBinding::SeparateLibrary, &announce},
        {"secure_storage", PluginBinding::SeparateLibrary, &announce},
        {"time_zone", PluginBinding::SeparateLibrary, &announce},
        {"geolocation", PluginBinding::SeparateLibrary, &announce},
        {"permissions", PluginBinding::SeparateLibrary, &announce},
        {"printing", PluginBinding::SeparateLibrary, &announce},
        {"audio_recording", PluginBinding::SeparateLibrary, &announce},
        {"crash_reporting", PluginBinding::RegistrarOnly, nullptr},
        {"share", PluginBinding::SeparateLibrary, &announce},
        {"url_launcher", PluginBinding::SeparateLibrary, &announce},
        {"web_view", PluginBinding::SeparateLibrary, &announce},
    };
    return plugins;
}

}  // namespace calvora::runner
