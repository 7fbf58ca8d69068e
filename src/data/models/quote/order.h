#pragma once

// One sales order of the shop, made from an accepted quote: number and name, currency and
// totals, payment state with the payments recorded against it, deposit and instalment
// terms, the QuickBooks export state, sale date, price list and salesperson, its line items
// and a snapshot of the drawing, who is billed, tax allocation and invoice display choices,
// the sales commission, and the project, source quote, invoices and creator it links to.
//
// The invoices are kept as the JSON objects the backend sent (each must be an object) until
// the invoice record joins this library; the invoice rules below read the invoice keys
// "status", "total", "total_paid" and "balance_due" from them.
#include "data/models/company/user.h"
#include "data/models/crm/project.h"
#include "data/models/quote/order_summary.h"
#include "data/models/quote/quote_deposit_payment.h"
#include "data/models/quote/quote_enums.h"
#include "data/models/quote/quote_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct Order {
    QString id;
    QString companyId;
    std::optional<qint64> createdBy;  // the numeric id of the user who created the order
    QString projectId;
    std::optional<QString> quoteId;  // the quote the order was made from
    std::optional<QString> number;
    std::optional<QString> name;
    QString currency = QStringLiteral("USD");
    double subtotal = 0.0;
    double tax = 0.0;
    double discountAmount = 0.0;
    double total = 0.0;
    OrderPaymentStatus paymentStatus = OrderPaymentStatus::unpaid;
    double amountPaid = 0.0;
    double balanceDue = 0.0;
    std::optional<DateTime> paymentDueDate;
    std::optional<QList<PaymentRecord>> payments;
    std::optional<QuoteDepositPayment> quoteDepositPayment;
    QuickBooksStatus quickbooksStatus = QuickBooksStatus::notExported;
    std::optional<QString> quickbooksId;
    std::optional<DateTime> quickbooksExportedAt;
    std::optional<QString> quickbooksError;  // the message of the last failed export
    std::optional<DateTime> saleDate;
    std::optional<QString> priceList;
    std::optional<QString> salesperson;
    std::optional<QList<SharedJson>> lineItems;  // the order's items as the backend gives them
    std::optional<double> sqft;                  // the job's area in square feet
    std::optional<QString> notes;
    std::optional<QString> poNumber;
    SharedJson drawingSnapshot;
    std::optional<QString> leadName;
    std::optional<QString> accountName;
    QString billToType = QStringLiteral("client");
    std::optional<QString> billToAccountId;
    SharedJson billToAccount;
    std::optional<QString> paymentTerms;
    bool depositRequired = false;
    std::optional<double> depositPercentage;
    std::optional<double> depositAmount;
    std::optional<qint64> installmentsCount;
    std::optional<QString> taxAllocationStrategy;           // "last_invoice": multi-invoice billing
    std::optional<QString> effectiveTaxAllocationStrategy;  // when set, wins over the above
    std::optional<QString> invoiceDisplayMode;
    OrderStatus status = OrderStatus::active;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    bool commissionEnabled = false;
    std::optional<CommissionType> commissionType;
    std::optional<CommissionRateType> commissionRateType;
    std::optional<double> commissionPercentage;
    std::optional<double> commissionFixedAmount;
    std::optional<double> commissionAmount;
    bool commissionVisibleToCustomer = false;
    std::optional<QString> commissionRecipientType;
    std::optional<QString> commissionRecipientId;
    std::optional<QList<SharedJson>> commissionPerItem;
    Boxed<Project> project;
    std::optional<QuoteSummary> quoteSummary;  // JSON key "quote"
    SharedJson invoice;                        // the order's single invoice
    QList<SharedJson> invoices;                // all invoices of the order
    Boxed<User> creator;

    // ---- invoices -----------------------------------------------------------------------

    // `invoices` when it holds any, else the single `invoice`, else none.
    QList<SharedJson> relatedInvoices() const;
    // The related invoices that are not cancelled, in order.
    QList<SharedJson> activeInvoices() const;
    // Billed through a chain of invoices with all tax on the last one.
    bool isMultiInvoiceBilling() const;
    // Whether another invoice may be generated: with multi-invoice billing only while no
    // active invoice exists; otherwise while the active invoices total less than the
    // order's total minus 0.01.
    bool canCreateInvoice() const;
    // The first active invoice that is not paid and still has more than 0.01 due; a null
    // SharedJson when there is none.
    SharedJson unpaidInvoiceForPayment() const;

    // The first of number, name and the project's title that is set (an empty text
    // counts), else "Order " and the id.
    QString displayName() const;

    static Order fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Order);
    static constexpr std::string_view recordName = "Order";
    static constexpr auto fields() {
        using R = Order;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("created_by", &R::createdBy),
            field("project_id", &R::projectId).required(),
            field("quote_id", &R::quoteId),
            field("number", &R::number),
            field("name", &R::name),
            field("currency", &R::currency),
            field("subtotal", &R::subtotal, QuoteMoney{}),
            field("tax", &R::tax, QuoteMoney{}),
            field("discount_amount", &R::discountAmount, QuoteMoney{}),
            field("total", &R::total, QuoteMoney{}),
            field("payment_status", &R::paymentStatus),
            field("amount_paid", &R::amountPaid, QuoteMoney{}),
            field("balance_due", &R::balanceDue, QuoteMoney{}),
            field("payment_due_date", &R::paymentDueDate),
            field("payments", &R::payments),
            field("quote_deposit_payment", &R::quoteDepositPayment),
            field("quickbooks_status", &R::quickbooksStatus),
            field("quickbooks_id", &R::quickbooksId),
            field("quickbooks_exported_at", &R::quickbooksExportedAt),
            field("quickbooks_error", &R::quickbooksError),
            field("sale_date", &R::saleDate),
            field("price_list", &R::priceList),
            field("salesperson", &R::salesperson),
            field("line_items", &R::lineItems, quoteObjectList),
            field("sqft", &R::sqft, QuoteOptionalReal{}),
            field("notes", &R::notes),
            field("po_number", &R::poNumber),
            field("drawing_snapshot", &R::drawingSnapshot, quoteObjectJson),
            field("lead_name", &R::leadName),
            field("account_name", &R::accountName),
            field("bill_to_type", &R::billToType),
            field("bill_to_account_id", &R::billToAccountId),
            field("bill_to_account", &R::billToAccount, quoteObjectJson),
            field("payment_terms", &R::paymentTerms),
            field("deposit_required", &R::depositRequired),
            field("deposit_percentage", &R::depositPercentage, QuoteOptionalReal{}),
            field("deposit_amount", &R::depositAmount, QuoteOptionalReal{}),
            field("installments_count", &R::installmentsCount),
            field("tax_allocation_strategy", &R::taxAllocationStrategy),
            field("effective_tax_allocation_strategy", &R::effectiveTaxAllocationStrategy),
            field("invoice_display_mode", &R::invoiceDisplayMode),
            field("status", &R::status),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("commission_enabled", &R::commissionEnabled),
            field("commission_type", &R::commissionType),
            field("commission_rate_type", &R::commissionRateType),
            field("commission_percentage", &R::commissionPercentage, QuoteOptionalReal{}),
            field("commission_fixed_amount", &R::commissionFixedAmount, QuoteOptionalReal{}),
            field("commission_amount", &R::commissionAmount, QuoteOptionalReal{}),
            field("commission_visible_to_customer", &R::commissionVisibleToCustomer),
            field("commission_recipient_type", &R::commissionRecipientType),
            field("commission_recipient_id", &R::commissionRecipientId),
            field("commission_per_item", &R::commissionPerItem, quoteObjectList),
            field("project", &R::project),
            field("quote", &R::quoteSummary).named("quoteSummary"),
            field("invoice", &R::invoice, quoteObjectJson),
            field("invoices", &R::invoices, quoteObjectList),
            field("creator", &R::creator),
        };
    }
};

}  // namespace calvora
