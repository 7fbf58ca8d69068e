#include "local_backend/collection_catalogue.h"

#include <QRegularExpression>

namespace calvora::local_backend {

const std::vector<QString>& topLevelCollections() {
    static const std::vector<QString> names = {
        QStringLiteral("access-requests"),
        QStringLiteral("account-types"),
        QStringLiteral("accounts"),
        QStringLiteral("activities"),
        QStringLiteral("activity-photos"),
        QStringLiteral("addresses"),
        QStringLiteral("api-tokens"),
        QStringLiteral("checklist-items"),
        QStringLiteral("client-reviews"),
        QStringLiteral("clients"),
        QStringLiteral("commissions"),
        QStringLiteral("company-activity-types"),
        QStringLiteral("company-form-documents"),
        QStringLiteral("contract-templates"),
        QStringLiteral("contracts"),
        QStringLiteral("conversations"),
        QStringLiteral("daily-routes"),
        QStringLiteral("departments"),
        QStringLiteral("discount-presets"),
        QStringLiteral("drawings"),
        QStringLiteral("email-logs"),
        QStringLiteral("facilities"),
        QStringLiteral("favorites"),
        QStringLiteral("finish-types"),
        QStringLiteral("import-batches"),
        QStringLiteral("install-sign-off-templates"),
        QStringLiteral("install-sign-offs"),
        QStringLiteral("installation-photos"),
        QStringLiteral("installments"),
        QStringLiteral("inventory"),
        QStringLiteral("inventory-receipts"),
        QStringLiteral("invoices"),
        QStringLiteral("kanban-stages"),
        QStringLiteral("lead-sources"),
        QStringLiteral("materials"),
        QStringLiteral("mcp-connections"),
        QStringLiteral("notifications"),
        QStringLiteral("orders"),
        QStringLiteral("payment-gateways"),
        QStringLiteral("payment-methods"),
        QStringLiteral("payment-plans"),
        QStringLiteral("payments"),
        QStringLiteral("phases"),
        QStringLiteral("piece-holds"),
        QStringLiteral("pieces"),
        QStringLiteral("price-lists"),
        QStringLiteral("pricing-tiers"),
        QStringLiteral("project-estimates"),
        QStringLiteral("project-types"),
        QStringLiteral("projects"),
        QStringLiteral("public-screens"),
        QStringLiteral("purchase-orders"),
        QStringLiteral("purchase-requisitions"),
        QStringLiteral("quotes"),
        QStringLiteral("reminders"),
        QStringLiteral("revisions"),
        QStringLiteral("schedule-templates"),
        QStringLiteral("service-prices"),
        QStringLiteral("sms-logs"),
        QStringLiteral("sms-templates"),
        QStringLiteral("standard-slab-sizes"),
        QStringLiteral("standard-thicknesses"),
        QStringLiteral("stone-types"),
        QStringLiteral("suppliers"),
        QStringLiteral("tasks"),
        QStringLiteral("time-clock-reports"),
        QStringLiteral("time-entries"),
        QStringLiteral("vendor-bills"),
        QStringLiteral("webhooks"),
        QStringLiteral("widget-blocks"),
        QStringLiteral("workflow-email-templates"),
    };
    return names;
}

const std::vector<NestedCollection>& nestedCollections() {
    static const std::vector<NestedCollection> nested = {
        {QStringLiteral("projects"), QStringLiteral("drawings"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("phases"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("materials"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("files"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("folders"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("inventory-items"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("notes"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("contracts"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("activity-photos"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("revisions"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("tasks"), QStringLiteral("project_id")},
        {QStringLiteral("projects"), QStringLiteral("remnants"), QStringLiteral("project_id")},
        {QStringLiteral("activities"), QStringLiteral("files"), QStringLiteral("activity_id")},
        {QStringLiteral("activities"), QStringLiteral("folders"), QStringLiteral("activity_id")},
        {QStringLiteral("activities"), QStringLiteral("notes"), QStringLiteral("activity_id")},
        {QStringLiteral("activities"), QStringLiteral("internal-notes"), QStringLiteral("activity_id")},
        {QStringLiteral("activities"), QStringLiteral("photos"), QStringLiteral("activity_id")},
        {QStringLiteral("accounts"), QStringLiteral("files"), QStringLiteral("account_id")},
        {QStringLiteral("accounts"), QStringLiteral("folders"), QStringLiteral("account_id")},
        {QStringLiteral("accounts"), QStringLiteral("contacts"), QStringLiteral("account_id")},
        {QStringLiteral("clients"), QStringLiteral("documents"), QStringLiteral("client_id")},
        {QStringLiteral("clients"), QStringLiteral("document-folders"), QStringLiteral("client_id")},
        {QStringLiteral("clients"), QStringLiteral("addresses"), QStringLiteral("client_id")},
        {QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("client_id")},
        {QStringLiteral("pieces"), QStringLiteral("files"), QStringLiteral("piece_id")},
        {QStringLiteral("pieces"), QStringLiteral("images"), QStringLiteral("piece_id")},
        {QStringLiteral("suppliers"), QStringLiteral("files"), QStringLiteral("supplier_id")},
        {QStringLiteral("suppliers"), QStringLiteral("folders"), QStringLiteral("supplier_id")},
        {QStringLiteral("suppliers"), QStringLiteral("contacts"), QStringLiteral("supplier_id")},
        {QStringLiteral("facilities"), QStringLiteral("service-areas"), QStringLiteral("facility_id")},
        {QStringLiteral("facilities"), QStringLiteral("floor-plans"), QStringLiteral("facility_id")},
        {QStringLiteral("daily-routes"), QStringLiteral("stops"), QStringLiteral("daily_route_id")},
        {QStringLiteral("tasks"), QStringLiteral("comments"), QStringLiteral("task_id")},
        {QStringLiteral("tasks"), QStringLiteral("photos"), QStringLiteral("task_id")},
        {QStringLiteral("conversations"), QStringLiteral("messages"), QStringLiteral("conversation_id")},
        {QStringLiteral("price-lists"), QStringLiteral("items"), QStringLiteral("price_list_id")},
        {QStringLiteral("payment-plans"), QStringLiteral("installments"), QStringLiteral("payment_plan_id")},
        {QStringLiteral("invoices"), QStringLiteral("payments"), QStringLiteral("invoice_id")},
        {QStringLiteral("quotes"), QStringLiteral("follow-ups"), QStringLiteral("quote_id")},
        {QStringLiteral("companies"), QStringLiteral("media"), QString()},
        {QStringLiteral("companies"), QStringLiteral("document-templates"), QString()},
        {QStringLiteral("companies"), QStringLiteral("roles"), QString()},
        {QStringLiteral("companies"), QStringLiteral("tax-rates"), QString()},
        {QStringLiteral("companies"), QStringLiteral("reviews"), QString()},
        {QStringLiteral("companies"), QStringLiteral("pieces"), QString()},
    };
    return nested;
}

bool isValidCollectionName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_-]{1,64}$"));
    return pattern.match(name).hasMatch();
}

bool isValidFieldName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return pattern.match(name).hasMatch();
}

}  // namespace calvora::local_backend
