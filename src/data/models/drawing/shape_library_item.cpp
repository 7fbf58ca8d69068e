#include "data/models/drawing/shape_library_item.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(ShapeLibraryFolder)
CALVORA_DEFINE_RECORD_JSON(ShapeLibraryItemCreator)
CALVORA_DEFINE_RECORD_JSON(ShapeLibraryItem)

CALVORA_DEFINE_RECORD_FUNCTIONS(ShapeLibraryFolder)
CALVORA_DEFINE_RECORD_FUNCTIONS(ShapeLibraryItemCreator)
CALVORA_DEFINE_RECORD_FUNCTIONS(ShapeLibraryItem)

}  // namespace calvora
