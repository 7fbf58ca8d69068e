#include "compiled_records.h"

namespace calvora {

CALVORA_DEFINE_RECORD_FUNCTIONS(CompiledShape)
CALVORA_DEFINE_RECORD_FUNCTIONS(CompiledDrawing)

}  // namespace calvora
