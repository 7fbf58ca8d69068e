#include "data/models/drawing/text_annotation.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(CommentAttachment)
CALVORA_DEFINE_RECORD_JSON(AnnotationComment)
CALVORA_DEFINE_RECORD_JSON(TextAnnotation)

CALVORA_DEFINE_RECORD_FUNCTIONS(CommentAttachment)
CALVORA_DEFINE_RECORD_FUNCTIONS(AnnotationComment)
CALVORA_DEFINE_RECORD_FUNCTIONS(TextAnnotation)

}  // namespace calvora
