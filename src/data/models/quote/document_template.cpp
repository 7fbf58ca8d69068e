#include "data/models/quote/document_template.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(DocumentTemplate)

QString docType(DocumentTemplateType type) {
    return type == DocumentTemplateType::invoice ? QStringLiteral("invoice") : QStringLiteral("quote");
}

CALVORA_DEFINE_RECORD_FUNCTIONS(DocumentTemplate)

}  // namespace calvora
