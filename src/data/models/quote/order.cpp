#include "data/models/quote/order.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(Order)

namespace {

// The invoice facts the order's rules need, read as the invoice record reads them: the
// status text, and money keys that give 0.0 when absent, null or unreadable.
QString orderInvoiceStatus(const SharedJson& invoice) {
    const Json& object = invoice.get();
    if (!object.is_object())
        return {};
    const auto it = object.find("status");
    if (it == object.end() || !it->is_string())
        return {};
    return json_detail::textOf(it->get_ref<const std::string&>());
}

double orderInvoiceMoney(const SharedJson& invoice, const char* key) {
    const Json& object = invoice.get();
    if (!object.is_object())
        return 0.0;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return 0.0;
    return QuoteMoney::fromJson(*it);
}

}  // namespace

QList<SharedJson> Order::relatedInvoices() const {
    if (!invoices.isEmpty())
        return invoices;
    if (!invoice.isNull())
        return {invoice};
    return {};
}

QList<SharedJson> Order::activeInvoices() const {
    QList<SharedJson> out;
    for (const auto& candidate : relatedInvoices()) {
        if (orderInvoiceStatus(candidate) != QLatin1String("cancelled"))
            out.append(candidate);
    }
    return out;
}

bool Order::isMultiInvoiceBilling() const {
    const auto& strategy = effectiveTaxAllocationStrategy ? effectiveTaxAllocationStrategy : taxAllocationStrategy;
    return strategy && *strategy == QLatin1String("last_invoice");
}

bool Order::canCreateInvoice() const {
    const QList<SharedJson> active = activeInvoices();
    if (isMultiInvoiceBilling())
        return active.isEmpty();
    double invoiced = 0.0;
    for (const auto& candidate : active)
        invoiced += orderInvoiceMoney(candidate, "total");
    // A NaN anywhere makes the comparison false, as it should.
    return invoiced < total - 0.01;
}

SharedJson Order::unpaidInvoiceForPayment() const {
    for (const auto& candidate : activeInvoices()) {
        if (orderInvoiceStatus(candidate) == QLatin1String("paid"))
            continue;
        const double balance = orderInvoiceMoney(candidate, "balance_due");
        const double paid = orderInvoiceMoney(candidate, "total_paid");
        const double due = (balance > 0 || paid > 0) ? balance : orderInvoiceMoney(candidate, "total");
        if (due > 0.01)
            return candidate;
    }
    return {};
}

QString Order::displayName() const {
    if (number)
        return *number;
    if (name)
        return *name;
    if (project && project->title)
        return *project->title;
    return QStringLiteral("Order ") + id;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(Order)

}  // namespace calvora
