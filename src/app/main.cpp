// Entry of the application library: the runner loads this library from its "data"
// directory and reaches the engine through the one exported table.

#include "app/app.h"
#include "engine/engine.h"

extern "C" __attribute__((visibility("default"))) const CalvoraEngineApi* calvora_engine_api() {
    return calvora::engine::engineApi(&calvora::appMain);
}
