#include "data/models/company/company_files.h"

namespace calvora {

CALVORA_DEFINE_RECORD_FUNCTIONS(CompanyProjectFiles)
CALVORA_DEFINE_RECORD_FUNCTIONS(CompanyFilesResponse)

}  // namespace calvora
