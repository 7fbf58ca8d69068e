#include "data/models/drawing/drawing_revision.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(RevisionSummary)
CALVORA_DEFINE_RECORD_JSON(RevisionChange)
CALVORA_DEFINE_RECORD_JSON(RevisionQuote)
CALVORA_DEFINE_RECORD_JSON(DrawingRevision)

CALVORA_DEFINE_RECORD_FUNCTIONS(RevisionSummary)
CALVORA_DEFINE_RECORD_FUNCTIONS(RevisionChange)
CALVORA_DEFINE_RECORD_FUNCTIONS(RevisionQuote)
CALVORA_DEFINE_RECORD_FUNCTIONS(DrawingRevision)

}  // namespace calvora
