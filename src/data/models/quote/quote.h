#pragma once

// One quote of the shop: who it is for and how it is billed, its price list, status and
// totals, its lines, discount, payment terms and deposit, sending, viewing, expiry and
// follow-up, the internal approval, tax choices, price overrides, custom items and material
// options, the drawing it was priced from, the sales commission, the people on it, and the
// summaries of the orders, payments and contracts that hang on it.
//
// A copy with changed fields is a copy plus assignments; nothing is recomputed, so new
// lineItems leave subtotal, tax and total as they were unless they are assigned too.
#include "data/models/company/user.h"
#include "data/models/crm/project.h"
#include "data/models/quote/quote_deposit_payment.h"
#include "data/models/quote/quote_enums.h"
#include "data/models/quote/quote_line_item.h"
#include "data/models/quote/quote_material_option.h"
#include "data/models/quote/quote_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct Quote {
    QString id;
    QString companyId;
    QString projectId;  // the empty text when the quote has no project
    std::optional<QString> clientId;
    QString source = QStringLiteral("manual");  // also "quickbooks"
    std::optional<QString> facilityId;
    QString billToType = QStringLiteral("client");  // "client" or "account"
    std::optional<QString> billToAccountId;
    SharedJson billToAccount;  // the bill-to business account, as read
    std::optional<qint64> priceListId;
    std::optional<qint64> priceListRevision;
    std::optional<QString> number;
    std::optional<QString> name;
    QuoteStatus status = QuoteStatus::draft;
    std::optional<QString> supersededById;
    QString currency = QStringLiteral("USD");
    double subtotal = 0.0;
    double tax = 0.0;
    double total = 0.0;
    std::optional<DateTime> validUntil;
    QList<QuoteLineItem> lineItems;
    std::optional<QString> notes;
    QString discountType = QStringLiteral("none");  // "none", "percentage" or "fixed"
    double discountValue = 0.0;
    double discountAmount = 0.0;
    std::optional<bool> discountAppliesToTax;
    std::optional<QString> paymentTerms;
    std::optional<QString> paymentTermsDescription;
    bool depositRequired = false;
    std::optional<double> depositPercentage;
    std::optional<double> depositAmount;
    bool depositPaid = false;
    std::optional<DateTime> depositPaidAt;
    std::optional<QString> depositPaymentMethod;
    std::optional<QString> depositPaymentReference;
    std::optional<QString> depositPaymentUrl;
    std::optional<QuoteDepositPayment> pendingDepositPayment;
    std::optional<qint64> installmentsCount;
    std::optional<QList<SharedJson>> installmentsSchedule;
    std::optional<DateTime> paymentDueDate;
    std::optional<QString> taxAllocationStrategy;
    std::optional<QString> invoiceDisplayMode;
    std::optional<DateTime> responseDeadline;
    std::optional<DateTime> sentAt;
    std::optional<DateTime> viewedAt;
    qint64 viewCount = 0;
    QList<QuoteView> views;
    std::optional<qint64> daysUntilExpiration;
    bool isExpired = false;
    bool isExpiringSoon = false;
    std::optional<QString> expirationStatus;
    std::optional<QString> expirationStatusLabel;
    std::optional<qint64> daysWithoutResponse;
    bool needsFollowUp = false;
    SharedJson followUpSettings;  // "enabled", "sent", "max", "next_at", "stopped_at"
    std::optional<DateTime> lastFollowUpSentAt;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<QuoteApprovalStatus> approvalStatus;
    std::optional<QString> approvedBy;
    std::optional<DateTime> approvedAt;
    std::optional<QString> rejectedBy;
    std::optional<DateTime> rejectedAt;
    std::optional<QString> approvalNotes;
    bool canBeSent = true;
    bool canSubmitForApproval = true;
    bool isPendingApproval = false;
    bool isApproved = false;
    bool isRejected = false;
    std::optional<QString> taxRateId;
    std::optional<double> customTaxRate;
    bool useCustomTaxRate = false;
    bool taxInclusive = false;
    OrderedMap<QString, double> priceOverrides;
    OrderedMap<QString, double> unitPriceOverrides;
    QList<QuoteCustomItem> customItems;
    bool showPriceDetails = true;
    bool groupCutoutLineItems = false;
    QList<QuoteMaterialOption> materialOptions;
    std::optional<qint64> selectedMaterialOption;
    std::optional<QString> drawingId;
    std::optional<QString> drawingRevisionId;
    QList<QString> areaIds;
    // Opens the quote in the client portal without a sign-in: never in the text form.
    std::optional<QString> clientAccessToken;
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
    std::optional<QString> salespersonId;
    Boxed<User> salesperson;
    std::optional<QString> salespersonName;
    std::optional<QString> assignedTo;
    Boxed<User> assignedUser;
    QList<OrderSummary> orders;
    QList<PaymentSummary> payments;
    QList<ContractSummary> contracts;

    // ---- deposit and origin -------------------------------------------------------------

    // The deposit the quote asks for: depositAmount when above 0; else depositPercentage
    // (when above 0) of the subtotal, or of the total when the subtotal is not above 0,
    // rounded to cents; else 0.0.
    double resolveDepositAmount() const;
    bool hasDepositRequirement() const;
    // A deposit is required and unpaid, and the quote is not superseded.
    bool isAwaitingDepositPayment() const;
    // Came from QuickBooks ("quickbooks", case counts) and has no project.
    bool isQuickBooksOnly() const;

    static Quote fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Quote);
    static constexpr std::string_view recordName = "Quote";
    static constexpr auto fields() {
        using R = Quote;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("project_id", &R::projectId, idOrEmptyFromJson),
            field("client_id", &R::clientId),
            field("source", &R::source),
            field("facility_id", &R::facilityId),
            field("bill_to_type", &R::billToType),
            field("bill_to_account_id", &R::billToAccountId),
            field("bill_to_account", &R::billToAccount, quoteObjectJson),
            field("price_list_id", &R::priceListId),
            field("price_list_revision", &R::priceListRevision),
            field("number", &R::number),
            field("name", &R::name),
            field("status", &R::status),
            field("superseded_by_id", &R::supersededById),
            field("currency", &R::currency),
            field("subtotal", &R::subtotal, QuoteMoney{}),
            field("tax", &R::tax, QuoteMoney{}),
            field("total", &R::total, QuoteMoney{}),
            field("valid_until", &R::validUntil),
            field("line_items", &R::lineItems),
            field("notes", &R::notes),
            field("discount_type", &R::discountType),
            field("discount_value", &R::discountValue, QuoteMoney{}),
            field("discount_amount", &R::discountAmount, QuoteMoney{}),
            field("discount_applies_to_tax", &R::discountAppliesToTax),
            field("payment_terms", &R::paymentTerms),
            field("payment_terms_description", &R::paymentTermsDescription),
            field("deposit_required", &R::depositRequired),
            field("deposit_percentage", &R::depositPercentage, QuoteOptionalReal{}),
            field("deposit_amount", &R::depositAmount, QuoteOptionalReal{}),
            field("deposit_paid", &R::depositPaid),
            field("deposit_paid_at", &R::depositPaidAt),
            field("deposit_payment_method", &R::depositPaymentMethod),
            field("deposit_payment_reference", &R::depositPaymentReference),
            field("deposit_payment_url", &R::depositPaymentUrl),
            field("pending_deposit_payment", &R::pendingDepositPayment),
            field("installments_count", &R::installmentsCount),
            field("installments_schedule", &R::installmentsSchedule, quoteObjectList),
            field("payment_due_date", &R::paymentDueDate),
            field("tax_allocation_strategy", &R::taxAllocationStrategy),
            field("invoice_display_mode", &R::invoiceDisplayMode),
            field("response_deadline", &R::responseDeadline),
            field("sent_at", &R::sentAt),
            field("viewed_at", &R::viewedAt),
            field("view_count", &R::viewCount),
            field("views", &R::views),
            field("days_until_expiration", &R::daysUntilExpiration),
            field("is_expired", &R::isExpired),
            field("is_expiring_soon", &R::isExpiringSoon),
            field("expiration_status", &R::expirationStatus),
            field("expiration_status_label", &R::expirationStatusLabel),
            field("days_without_response", &R::daysWithoutResponse),
            field("needs_follow_up", &R::needsFollowUp),
            field("follow_up_settings", &R::followUpSettings, quoteObjectJson),
            field("last_follow_up_sent_at", &R::lastFollowUpSentAt),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("approval_status", &R::approvalStatus),
            field("approved_by", &R::approvedBy, parseStringNullable),
            field("approved_at", &R::approvedAt),
            field("rejected_by", &R::rejectedBy, parseStringNullable),
            field("rejected_at", &R::rejectedAt),
            field("approval_notes", &R::approvalNotes),
            field("can_be_sent", &R::canBeSent),
            field("can_submit_for_approval", &R::canSubmitForApproval),
            field("is_pending_approval", &R::isPendingApproval),
            field("is_approved", &R::isApproved),
            field("is_rejected", &R::isRejected),
            field("tax_rate_id", &R::taxRateId),
            field("custom_tax_rate", &R::customTaxRate, QuoteOptionalReal{}),
            field("use_custom_tax_rate", &R::useCustomTaxRate),
            field("tax_inclusive", &R::taxInclusive),
            field("price_overrides", &R::priceOverrides, parseDoubleMap),
            field("unit_price_overrides", &R::unitPriceOverrides, parseDoubleMap),
            field("custom_items", &R::customItems),
            field("show_price_details", &R::showPriceDetails),
            field("group_cutout_line_items", &R::groupCutoutLineItems),
            field("material_options", &R::materialOptions),
            field("selected_material_option", &R::selectedMaterialOption),
            field("drawing_id", &R::drawingId),
            field("drawing_revision_id", &R::drawingRevisionId),
            field("area_ids", &R::areaIds),
            field("client_access_token", &R::clientAccessToken).omitFromText(),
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
            field("salesperson_id", &R::salespersonId, parseStringNullable),
            field("salesperson", &R::salesperson),
            field("salesperson_name", &R::salespersonName),
            field("assigned_to", &R::assignedTo, parseStringNullable),
            field("assigned_user", &R::assignedUser),
            field("orders", &R::orders),
            field("payments", &R::payments),
            field("contracts", &R::contracts),
        };
    }
};

}  // namespace calvora
