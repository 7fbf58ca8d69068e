#include "presentation/features/settings/utils/company_module_labels.h"

#include "presentation/features/settings/settings_texts.h"

namespace calvora {

QString companyModuleLabel(const AppLocalizations& l10n, const QString& moduleKey) {
    const SettingsTexts t(l10n);
    const QString& k = moduleKey;
    if (k == u"clients")
        return l10n.clients();
    if (k == u"accounts")
        return l10n.accounts();
    if (k == u"team")
        return t.moduleTeam();
    if (k == u"calendar")
        return l10n.calendar();
    if (k == u"reminders")
        return l10n.reminders();
    if (k == u"messages")
        return l10n.messages();
    if (k == u"mail")
        return t.moduleMail();
    if (k == u"whatsapp")
        return QStringLiteral("WhatsApp");
    if (k == u"time_clock")
        return l10n.timeClock();
    if (k == u"live_visitors")
        return l10n.liveVisitors();
    if (k == u"quotes")
        return l10n.quotes();
    if (k == u"orders")
        return l10n.orders();
    if (k == u"invoices")
        return l10n.invoices();
    if (k == u"payments")
        return t.modulePayments();
    if (k == u"commissions")
        return t.moduleCommissions();
    if (k == u"financial")
        return l10n.financial();
    if (k == u"accounting")
        return t.moduleAccounting();
    if (k == u"price_lists")
        return l10n.priceLists();
    if (k == u"reports")
        return l10n.reports();
    if (k == u"quickbooks")
        return QStringLiteral("QuickBooks");
    if (k == u"suppliers")
        return l10n.suppliers();
    if (k == u"supplies_store")
        return l10n.suppliesStore();
    if (k == u"inventory")
        return t.moduleInventory();
    if (k == u"requisitions")
        return t.moduleRequisitions();
    if (k == u"purchase_orders")
        return l10n.purchaseOrders();
    if (k == u"vendor_bills")
        return l10n.vendorBills();
    if (k == u"piece_holds")
        return l10n.pieceHolds();
    if (k == u"marketplace")
        return QStringLiteral("Marketplace");
    if (k == u"changelog")
        return l10n.changelog();
    return moduleKey;
}

}  // namespace calvora
