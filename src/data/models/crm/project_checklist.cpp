#include "data/models/crm/project_checklist.h"

namespace calvora {

CALVORA_DEFINE_RECORD_FUNCTIONS(CustomChecklistItem)
CALVORA_DEFINE_RECORD_FUNCTIONS(ChecklistItemAssignee)
CALVORA_DEFINE_RECORD_FUNCTIONS(IgnoredItemInfo)
CALVORA_DEFINE_RECORD_FUNCTIONS(ChecklistHistoryEntry)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectChecklist)

}  // namespace calvora
