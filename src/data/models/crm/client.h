#pragma once

// The shop's customer (or trade partner), as every client endpoint and every reply that
// embeds a "client" describes it. The reader first repairs the fourteen numeric keys the
// backend sometimes sends as text (sanitizeClientNumericFields).
#include "core/json/record.h"
#include "data/models/company/company_enums.h"
#include "data/models/company/record_rules.h"
#include "data/models/crm/address_contact.h"
#include "data/models/crm/client_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// A copy of a client object whose fourteen numeric keys hold numbers or null where the
// backend sent text (decimal or "0x" integers, then reals); the argument is not changed.
Json sanitizeClientNumericFields(const Json& object);

// An object kept as read; anything else gives none (no failure).
SharedJson fiscalProfileFromJson(const Json& value);

// The client's coordinates and commission figures: a number, or text that spells one;
// anything else none.
struct NumFromStringConverter {
    static std::optional<double> fromJson(const Json& value) { return parseDoubleOrNull(value); }
    static Json toJson(const std::optional<double>& value) { return value ? Json(*value) : Json(); }
};

struct Client {
    QString id;
    QString companyId;
    ClientType type = ClientType::customer;
    std::optional<DealerType> dealerType;
    std::optional<QString> dealerTypeCustom;
    QString name;
    std::optional<QString> accountId;
    std::optional<QString> accountName;
    std::optional<QString> taxId;
    SharedJson fiscalProfile;  // the buyer's country-specific fiscal data
    std::optional<QString> stateRegistration;
    std::optional<QString> taxRegime;
    std::optional<QString> cfdiUse;
    std::optional<QString> taxIdDisplay;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> phone2;
    std::optional<QString> cell;
    std::optional<QString> address;
    std::optional<QString> addressLine2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<QString> country;
    std::optional<QString> notes;
    std::optional<QString> source;  // a ClientSource API text, or a custom source
    QList<QString> tags;            // ClientTag value names or custom tags
    std::optional<QString> salesperson;
    std::optional<qint64> salespersonId;
    std::optional<QString> priceList;
    std::optional<QString> priceListId;
    std::optional<QString> defaultPricingTierId;
    std::optional<double> discountPercentage;
    std::optional<QString> contactType;
    std::optional<QString> jobName;
    std::optional<QString> quoteOrderName;
    std::optional<QString> externalId;
    std::optional<DateTime> importedAt;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> placeId;
    std::optional<QString> formattedAddress;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    qint64 projectsCount = 0;
    qint64 activeProjectsCount = 0;
    double activeProjectsValue = 0.0;
    std::optional<qint64> daysSinceLastActivity;
    std::optional<DateTime> lastActivityAt;
    qint64 jobsCount = 0;
    qint64 quotesCount = 0;
    qint64 ordersCount = 0;
    qint64 contactsCount = 0;
    double totalRevenue = 0.0;
    double pendingAmount = 0.0;
    QList<Contact> contacts;
    QList<Address> addresses;
    SharedJson salespersonUser;
    SharedJson priceListRelation;
    std::optional<QString> quickbooksCustomerId;
    std::optional<QString> quickbooksSyncStatus;
    std::optional<DateTime> quickbooksLastSyncedAt;
    bool portalEnabled = true;
    std::optional<QString> googleId;
    std::optional<QString> appleId;
    std::optional<DateTime> emailVerifiedAt;
    std::optional<DateTime> passwordSetAt;
    std::optional<DateTime> lastLoginAt;
    std::optional<QString> lastLoginMethod;
    std::optional<QString> locale;
    std::optional<QString> effectiveLocale;
    std::optional<QString> avatarUrl;
    bool isLocked = false;
    std::optional<DateTime> lockedAt;
    std::optional<QString> lockedReason;
    std::optional<qint64> lockedBy;
    SharedJson lockedByUser;
    bool isActive = true;
    std::optional<DateTime> deactivatedAt;
    std::optional<QString> deactivationReason;
    SharedJson deactivatedByUser;
    SharedJson account;  // the business account: "id", "name", "default_price_list_id", ...
    std::optional<double> creditLimit;
    bool creditLimitEnabled = false;
    std::optional<qint64> creditLimitApprovedBy;
    std::optional<DateTime> creditLimitApprovedAt;
    std::optional<QString> creditLimitNotes;
    SharedJson creditLimitApprovedByUser;
    std::optional<double> availableCredit;
    bool isOverCreditLimit = false;
    bool poRequired = false;
    bool taxExempt = false;
    std::optional<bool> surchargeOverride;  // none: the company default
    bool commissionEnabled = false;
    std::optional<CommissionType> commissionType;
    std::optional<CommissionRateType> commissionRateType;
    std::optional<double> commissionPercentage;
    std::optional<double> commissionFixedAmount;
    bool commissionVisibleToCustomer = false;
    std::optional<QString> commissionNotes;

    CALVORA_RECORD_FUNCTIONS(Client);
    static constexpr std::string_view recordName = "Client";
    static Json prepareJson(const Json& object) { return sanitizeClientNumericFields(object); }
    static constexpr auto fields() {
        using R = Client;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("type", &R::type),
            field("dealer_type", &R::dealerType),
            field("dealer_type_custom", &R::dealerTypeCustom),
            field("name", &R::name).required(),
            field("account_id", &R::accountId),
            field("account_name", &R::accountName),
            field("tax_id", &R::taxId),
            field("fiscal_profile", &R::fiscalProfile, fiscalProfileFromJson),
            field("state_registration", &R::stateRegistration),
            field("tax_regime", &R::taxRegime),
            field("cfdi_use", &R::cfdiUse),
            field("tax_id_display", &R::taxIdDisplay),
            field("email", &R::email),
            field("phone", &R::phone),
            field("phone2", &R::phone2),
            field("cell", &R::cell),
            field("address", &R::address),
            field("address_line_2", &R::addressLine2),
            field("city", &R::city),
            field("state", &R::state),
            field("zip_code", &R::zipCode),
            field("country", &R::country),
            field("notes", &R::notes),
            field("source", &R::source),
            field("tags", &R::tags),
            field("salesperson", &R::salesperson),
            field("salesperson_id", &R::salespersonId),
            field("price_list", &R::priceList),
            field("price_list_id", &R::priceListId, nullableIdFromJson),
            field("default_pricing_tier_id", &R::defaultPricingTierId, nullableIdFromJson),
            field("discount_percentage", &R::discountPercentage),
            field("contact_type", &R::contactType),
            field("job_name", &R::jobName),
            field("quote_order_name", &R::quoteOrderName),
            field("external_id", &R::externalId),
            field("imported_at", &R::importedAt),
            field("latitude", &R::latitude, NumFromStringConverter{}),
            field("longitude", &R::longitude, NumFromStringConverter{}),
            field("place_id", &R::placeId),
            field("formatted_address", &R::formattedAddress),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("projects_count", &R::projectsCount),
            field("active_projects_count", &R::activeProjectsCount),
            field("active_projects_value", &R::activeProjectsValue),
            field("days_since_last_activity", &R::daysSinceLastActivity),
            field("last_activity_at", &R::lastActivityAt),
            field("jobs_count", &R::jobsCount),
            field("quotes_count", &R::quotesCount),
            field("orders_count", &R::ordersCount),
            field("contacts_count", &R::contactsCount),
            field("total_revenue", &R::totalRevenue),
            field("pending_amount", &R::pendingAmount),
            field("contacts", &R::contacts),
            field("addresses", &R::addresses),
            field("salesperson_user", &R::salespersonUser, objectJson),
            field("price_list_relation", &R::priceListRelation, objectJson),
            field("quickbooks_customer_id", &R::quickbooksCustomerId),
            field("quickbooks_sync_status", &R::quickbooksSyncStatus),
            field("quickbooks_last_synced_at", &R::quickbooksLastSyncedAt),
            field("portal_enabled", &R::portalEnabled),
            field("google_id", &R::googleId),
            field("apple_id", &R::appleId),
            field("email_verified_at", &R::emailVerifiedAt),
            field("password_set_at", &R::passwordSetAt),
            field("last_login_at", &R::lastLoginAt),
            field("last_login_method", &R::lastLoginMethod),
            field("locale", &R::locale),
            field("effective_locale", &R::effectiveLocale),
            field("avatar_url", &R::avatarUrl),
            field("is_locked", &R::isLocked),
            field("locked_at", &R::lockedAt),
            field("locked_reason", &R::lockedReason),
            field("locked_by", &R::lockedBy),
            field("locked_by_user", &R::lockedByUser, objectJson),
            field("is_active", &R::isActive),
            field("deactivated_at", &R::deactivatedAt),
            field("deactivation_reason", &R::deactivationReason),
            field("deactivated_by_user", &R::deactivatedByUser, objectJson),
            field("account", &R::account, objectJson),
            field("credit_limit", &R::creditLimit),
            field("credit_limit_enabled", &R::creditLimitEnabled),
            field("credit_limit_approved_by", &R::creditLimitApprovedBy),
            field("credit_limit_approved_at", &R::creditLimitApprovedAt),
            field("credit_limit_notes", &R::creditLimitNotes),
            field("credit_limit_approved_by_user", &R::creditLimitApprovedByUser, objectJson),
            field("available_credit", &R::availableCredit),
            field("is_over_credit_limit", &R::isOverCreditLimit),
            field("po_required", &R::poRequired),
            field("tax_exempt", &R::taxExempt),
            field("surcharge_override", &R::surchargeOverride),
            field("commission_enabled", &R::commissionEnabled),
            field("commission_type", &R::commissionType),
            field("commission_rate_type", &R::commissionRateType),
            field("commission_percentage", &R::commissionPercentage, NumFromStringConverter{}),
            field("commission_fixed_amount", &R::commissionFixedAmount, NumFromStringConverter{}),
            field("commission_visible_to_customer", &R::commissionVisibleToCustomer),
            field("commission_notes", &R::commissionNotes),
        };
    }
};

}  // namespace calvora
