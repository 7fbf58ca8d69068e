#pragma once

// The figures at the top of the home dashboard. None of the fields is ever absent: a
// missing part reads as zeros.
#include "core/json/record.h"

namespace calvora {

struct InvoiceStatsData {
    qint64 overdueCount = 0;
    double overdueTotal = 0.0;

    CALVORA_RECORD_FUNCTIONS(InvoiceStatsData);
    static constexpr std::string_view recordName = "InvoiceStatsData";
    static constexpr auto fields() {
        return std::tuple{
            field("overdue_count", &InvoiceStatsData::overdueCount),
            field("overdue_total", &InvoiceStatsData::overdueTotal),
        };
    }
};

struct PaymentStatsData {
    double totalCompleted = 0.0;

    CALVORA_RECORD_FUNCTIONS(PaymentStatsData);
    static constexpr std::string_view recordName = "PaymentStatsData";
    static constexpr auto fields() { return std::tuple{field("total_completed", &PaymentStatsData::totalCompleted)}; }
};

struct OpenQuotesData {
    qint64 count = 0;
    double total = 0.0;

    CALVORA_RECORD_FUNCTIONS(OpenQuotesData);
    static constexpr std::string_view recordName = "OpenQuotesData";
    static constexpr auto fields() {
        return std::tuple{
            field("count", &OpenQuotesData::count),
            field("total", &OpenQuotesData::total),
        };
    }
};

struct DashboardSummary {
    InvoiceStatsData invoiceStats;
    PaymentStatsData paymentStats;
    OpenQuotesData openQuotes;
    qint64 activeProjectsCount = 0;
    qint64 todayTasksCount = 0;
    qint64 pendingWarningsCount = 0;

    CALVORA_RECORD_FUNCTIONS(DashboardSummary);
    static constexpr std::string_view recordName = "DashboardSummary";
    static constexpr auto fields() {
        using R = DashboardSummary;
        return std::tuple{
            field("invoice_stats", &R::invoiceStats),
            field("payment_stats", &R::paymentStats),
            field("open_quotes", &R::openQuotes),
            field("active_projects_count", &R::activeProjectsCount),
            field("today_tasks_count", &R::todayTasksCount),
            field("pending_warnings_count", &R::pendingWarningsCount),
        };
    }
};

}  // namespace calvora
