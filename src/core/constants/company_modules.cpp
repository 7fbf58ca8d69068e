#include "core/constants/company_modules.h"

#include <QHash>

namespace calvora {

const QList<CompanyModule>& CompanyModules::all() {
    static const QList<CompanyModule> modules = {
        {QStringLiteral("clients"), {QStringLiteral("/clients")}},
        {QStringLiteral("accounts"), {QStringLiteral("/accounts")}},
        {QStringLiteral("team"), {QStringLiteral("/company/team")}},
        {QStringLiteral("calendar"), {QStringLiteral("/calendar")}},
        {QStringLiteral("reminders"), {QStringLiteral("/reminders")}},
        {QStringLiteral("messages"), {QStringLiteral("/messages")}},
        {QStringLiteral("mail"), {QStringLiteral("/mail")}},
        {QStringLiteral("whatsapp"), {QStringLiteral("/whatsapp"), QStringLiteral("/sms")}},
        {QStringLiteral("time_clock"), {QStringLiteral("/time-clock")}},
        {QStringLiteral("live_visitors"), {QStringLiteral("/live-visitors")}},
        {QStringLiteral("quotes"), {QStringLiteral("/quotes")}},
        {QStringLiteral("orders"), {QStringLiteral("/orders")}},
        {QStringLiteral("invoices"), {QStringLiteral("/invoices")}},
        {QStringLiteral("payments"), {QStringLiteral("/payments")}},
        {QStringLiteral("commissions"), {QStringLiteral("/commissions")}},
        {QStringLiteral("financial"), {QStringLiteral("/financial")}},
        {QStringLiteral("accounting"), {QStringLiteral("/accounting")}},
        {QStringLiteral("price_lists"), {QStringLiteral("/settings/price-lists")}},
        {QStringLiteral("reports"), {QStringLiteral("/analytics")}},
        {QStringLiteral("quickbooks"), {QStringLiteral("/quickbooks")}},
        {QStringLiteral("suppliers"), {QStringLiteral("/suppliers")}},
        {QStringLiteral("supplies_store"), {QStringLiteral("/supplies")}},
        {QStringLiteral("inventory"), {QStringLiteral("/inventory")}},
        {QStringLiteral("requisitions"), {QStringLiteral("/procurement/requisitions")}},
        {QStringLiteral("purchase_orders"), {QStringLiteral("/procurement/purchase-orders")}},
        {QStringLiteral("vendor_bills"), {QStringLiteral("/procurement/vendor-bills")}},
        {QStringLiteral("piece_holds"), {QStringLiteral("/inventory/piece-holds")}},
        {QStringLiteral("marketplace"), {}},
        {QStringLiteral("changelog"), {QStringLiteral("/changelog")}},
    };
    return modules;
}

std::optional<QString> CompanyModules::routeToKey(const QString& routePath) {
    static const QHash<QString, QString> byRoute = [] {
        QHash<QString, QString> map;
        for (const CompanyModule& module : all()) {
            for (const QString& route : module.routes)
                map.insert(route, module.key);
        }
        return map;
    }();
    const auto it = byRoute.constFind(routePath);
    if (it == byRoute.constEnd())
        return std::nullopt;
    return *it;
}

QString CompanyModules::projectCardKey(const QString& cardName) {
    return QStringLiteral("project_card.") + cardName;
}

}  // namespace calvora
