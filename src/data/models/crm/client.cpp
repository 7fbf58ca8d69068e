#include "data/models/crm/client.h"

namespace calvora {

Json sanitizeClientNumericFields(const Json& object) {
    return repairNumericText(
        object,
        {"salesperson_id", "projects_count", "active_projects_count", "active_projects_value",
         "days_since_last_activity", "jobs_count", "quotes_count", "orders_count", "contacts_count", "total_revenue",
         "pending_amount", "credit_limit", "available_credit", "discount_percentage"},
        /*acceptHexIntegers=*/true);
}

SharedJson fiscalProfileFromJson(const Json& value) {
    return value.is_object() ? SharedJson(value) : SharedJson();
}

CALVORA_DEFINE_RECORD_FUNCTIONS(Client)

}  // namespace calvora
