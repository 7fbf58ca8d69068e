#include "data/models/quote/quote_workflow_settings.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(QuoteWorkflowSettings)
CALVORA_QUOTE_RECORD_JSON(QuoteApprovalHistory)

CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteWorkflowSettings)
CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteApprovalHistory)

}  // namespace calvora
