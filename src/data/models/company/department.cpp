#include "data/models/company/department.h"

namespace calvora {

CALVORA_DEFINE_RECORD_FUNCTIONS(DepartmentMember)
CALVORA_DEFINE_RECORD_FUNCTIONS(DepartmentRole)
CALVORA_DEFINE_RECORD_FUNCTIONS(Department)

}  // namespace calvora
