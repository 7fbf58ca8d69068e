#include "data/models/quote/quote_workflow_settings.h"

#include "core/json/number_text.h"

#include <array>
#include <string_view>

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(QuoteWorkflowSettings)
CALVORA_QUOTE_RECORD_JSON(QuoteApprovalHistory)

Json sanitizeApprovalClientNumericFields(const Json& client)
{
    static constexpr std::array<std::string_view, 14> kNumericKeys = {
        "salesperson_id", "projects_count", "active_projects_count", "active_projects_value",
        "days_since_last_activity", "jobs_count", "quotes_count", "orders_count",
        "contacts_count", "total_revenue", "pending_amount", "credit_limit",
        "available_credit", "discount_percentage",
    };
    if (!client.is_object())
        return client;
    Json out = client;
    for (const auto key : kNumericKeys) {
        const auto it = out.find(key);
        if (it == out.end() || !it->is_string())
            continue;
        const QString text = json_detail::textOf(it->get_ref<const std::string&>()).trimmed();
        if (const auto whole = parseIntegerText(text))
            *it = *whole;
        else if (const auto real = parseDecimalText(text))
            *it = *real;
        else
            *it = nullptr;
    }
    return out;
}

}  // namespace calvora
