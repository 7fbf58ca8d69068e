#include "data/models/crm/dashboard_summary.h"

namespace calvora {

CALVORA_DEFINE_RECORD_FUNCTIONS(InvoiceStatsData)
CALVORA_DEFINE_RECORD_FUNCTIONS(PaymentStatsData)
CALVORA_DEFINE_RECORD_FUNCTIONS(OpenQuotesData)
CALVORA_DEFINE_RECORD_FUNCTIONS(DashboardSummary)

}  // namespace calvora
