#pragma once

// The C interface between the desktop runner and the application library `app`.
// The runner loads "data/app.so" at start and reaches everything through the one
// exported table below, so the two sides share no C++ symbols. Both sides run in the
// same process and the same Qt, so views and events pass as opaque pointers
// (QWidget*, QEvent*).

#include <cstdint>

extern "C" {

#define CALVORA_ENGINE_ABI_VERSION 1
#define CALVORA_ENGINE_API_SYMBOL "calvora_engine_api"

typedef struct CalvoraViewController CalvoraViewController;
typedef struct CalvoraEngine CalvoraEngine;

// A named slot on which one native platform layer announces itself.
typedef struct CalvoraPluginRegistrar {
    const char* plugin_name;
    void* context;
    void (*mark_registered)(struct CalvoraPluginRegistrar* self);
} CalvoraPluginRegistrar;

typedef struct CalvoraProject {
    const char* project_directory;  // UTF-8 path of the "data" directory
    int argument_count;
    const char* const* arguments;  // UTF-8, without the program path
} CalvoraProject;

typedef void (*CalvoraFrameCallback)(void* user_data);

typedef struct CalvoraEngineApi {
    int abi_version;
    // Starts an engine and its one view at the given size in physical pixels; the
    // entry of the application runs once, inside this call. Null when nothing could
    // be made at all; the controller may still lack an engine or a view.
    CalvoraViewController* (*create_view_controller)(int width, int height, const CalvoraProject* project);
    // Shuts down the view and the engine.
    void (*destroy_view_controller)(CalvoraViewController* controller);
    CalvoraEngine* (*controller_engine)(CalvoraViewController* controller);
    void* (*controller_view)(CalvoraViewController* controller);  // QWidget*
    // Runs once, when the engine has produced its next frame, then is forgotten.
    void (*set_next_frame_callback)(CalvoraEngine* engine, CalvoraFrameCallback callback, void* user_data);
    void (*force_redraw)(CalvoraViewController* controller);
    // Offers an event of the main window (QEvent*) to the engine first. Returns true
    // when the engine handled it; *result is then the answer for the window.
    bool (*handle_top_level_event)(CalvoraViewController* controller, void* event, bool* result);
    void (*reload_system_fonts)(CalvoraEngine* engine);
    CalvoraPluginRegistrar* (*registrar_for_plugin)(CalvoraEngine* engine, const char* plugin_name);
} CalvoraEngineApi;

typedef const CalvoraEngineApi* (*CalvoraEngineApiGetter)(void);

}  // extern "C"
