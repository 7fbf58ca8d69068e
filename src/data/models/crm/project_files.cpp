#include "data/models/crm/project_files.h"

namespace calvora {

CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectFile)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectFolder)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectFilesResponse)

}  // namespace calvora
