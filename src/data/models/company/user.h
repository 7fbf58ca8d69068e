#pragma once

// A person's account as other records embed it (User), the company profile (Company) and
// how the company hands goods over (DeliveryOptions).
//
// Every company is read through Company's reader, which first repairs the numbers the
// backend sometimes sends as text (sanitizeCompanyNumericFields); User reads its nested
// company the same way.
#include "core/json/record.h"
#include "data/models/company/company_enums.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct DeliveryOptions {
    bool acceptsPickup = true;
    bool offersLocalDelivery = false;
    bool offersCarrierShipping = false;
    std::optional<qint64> deliveryRadiusKm;
    std::optional<double> minimumDeliveryOrder;
    std::optional<double> deliveryFee;
    QString deliveryDistanceUnit = QStringLiteral("mi");  // "mi" or "km"
    std::optional<double> deliveryCostPerDistanceUnit;
    std::optional<double> deliverySizeSurchargePerSqft;
    std::optional<double> deliveryWeightSurchargePerLb;
    double deliveryDefaultWeightPerSqft = 18.0;
    bool freeDeliveryAvailable = false;
    std::optional<double> freeDeliveryMinimum;
    std::optional<QString> deliveryPolicyNotes;

    CALVORA_RECORD_FUNCTIONS(DeliveryOptions);
    static constexpr std::string_view recordName = "DeliveryOptions";
    static constexpr auto fields() {
        using R = DeliveryOptions;
        return std::tuple{
            field("accepts_pickup", &R::acceptsPickup),
            field("offers_local_delivery", &R::offersLocalDelivery),
            field("offers_carrier_shipping", &R::offersCarrierShipping),
            field("delivery_radius_km", &R::deliveryRadiusKm, intFromJson),
            field("minimum_delivery_order", &R::minimumDeliveryOrder, parseDoubleOrNull),
            field("delivery_fee", &R::deliveryFee, parseDoubleOrNull),
            field("delivery_distance_unit", &R::deliveryDistanceUnit),
            field("delivery_cost_per_distance_unit", &R::deliveryCostPerDistanceUnit, parseDoubleOrNull),
            field("delivery_size_surcharge_per_sqft", &R::deliverySizeSurchargePerSqft, parseDoubleOrNull),
            field("delivery_weight_surcharge_per_lb", &R::deliveryWeightSurchargePerLb, parseDoubleOrNull),
            field("delivery_default_weight_per_sqft", &R::deliveryDefaultWeightPerSqft, doubleFromJsonRequired),
            field("free_delivery_available", &R::freeDeliveryAvailable),
            field("free_delivery_minimum", &R::freeDeliveryMinimum, parseDoubleOrNull),
            field("delivery_policy_notes", &R::deliveryPolicyNotes),
        };
    }
};

// The coordinates of a company object: "latitude" (a number, or text that spells one;
// text that does not gives none and ends the search), else "latitude" of the "location"
// object; none otherwise. The same for "longitude".
std::optional<double> readCompanyLatitude(const Json& object);
std::optional<double> readCompanyLongitude(const Json& object);

// A copy of a company object whose fifteen numeric keys hold numbers or null where the
// backend sent text; the argument is not changed.
Json sanitizeCompanyNumericFields(const Json& object);

namespace company_detail {
Json pickLatitude(const Json& object);
Json pickLongitude(const Json& object);
}  // namespace company_detail

struct Company {
    QString id = QStringLiteral("null");
    QString userId = QStringLiteral("null");
    QString name;
    std::optional<QString> tradeName;
    std::optional<QString> ein;
    std::optional<QString> taxId;
    std::optional<QString> secondaryTaxId;
    std::optional<QString> taxIdLabel;
    std::optional<QString> secondaryTaxIdLabel;
    std::optional<QString> clientTaxIdLabel;
    QList<QString> taxIdLines;
    std::optional<QString> countryCode;
    std::optional<QString> fiscalProvider;
    std::optional<QString> phone;
    std::optional<QString> whatsapp;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<QString> description;
    std::optional<QString> logo;
    std::optional<QString> dashboardLogoUrl;
    std::optional<QString> emailLogoUrl;
    std::optional<QString> address;
    std::optional<QString> addressLine2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<QString> country;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> ratingAvg;
    std::optional<qint64> ratingCount;
    bool isVerified = false;
    bool isActive = true;
    SharedJson businessHours;  // weekday name to the day's hours; null when absent
    double defaultMarkupPercentage = 0.0;
    std::optional<double> hourlyLaborRate;
    std::optional<double> installationRatePerSqft;
    std::optional<double> minimumJobCharge;
    std::optional<double> minimumFabricationCharge;
    double defaultEdgeFinishCost = 0.0;
    double wasteFactorPercentage = 0.0;
    double seamCost = 0.0;
    SharedJson pricingSettings;
    bool taxesEnabled = true;
    QString taxName = QStringLiteral("Sales Tax");
    double materialTaxRate = 0.0;
    double laborTaxRate = 0.0;
    double installationTaxRate = 0.0;
    double fabricationTaxRate = 0.0;
    double deliveryTaxRate = 0.0;
    double otherTaxRate = 0.0;
    std::optional<QString> quickbooksTaxCodeId;
    std::optional<qint64> defaultProjectDeadlineDays;
    std::optional<QList<QString>> disabledModules;
    Boxed<DeliveryOptions> deliveryOptions;
    std::optional<DateTime> createdAt;
    ApprovalStatus approvalStatus = ApprovalStatus::pending;
    std::optional<QString> rejectionReason;
    std::optional<QString> googlePlaceId;
    bool reviewRequestEnabled = true;
    qint64 reviewRequestDelayHours = 24;
    std::optional<QString> subdomain;
    SharedJson portalSettings;
    bool portalEnabled = false;
    bool showMadeWithBadge = false;
    std::optional<QString> timezone;
    std::optional<QString> locale;
    double defaultWasteMarginPercentage = 0.0;
    double defaultEdgeMarginPercentage = 0.0;
    std::optional<double> volumeDiscountThreshold;
    std::optional<double> volumeDiscountPercentage;
    qint64 quoteNumberStart = 1;
    qint64 orderNumberStart = 1;
    qint64 invoiceNumberStart = 1;
    qint64 paymentNumberStart = 1;
    bool requisitionWorkflowRequired = false;
    bool requisitionAutoApprovePrivileged = false;

    CALVORA_RECORD_FUNCTIONS(Company);
    static constexpr std::string_view recordName = "Company";
    static Json prepareJson(const Json& object) { return sanitizeCompanyNumericFields(object); }
    static constexpr auto fields() {
        using R = Company;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("user_id", &R::userId, idFromJson),
            field("name", &R::name).required(),
            field("trade_name", &R::tradeName),
            field("ein", &R::ein),
            field("tax_id", &R::taxId),
            field("secondary_tax_id", &R::secondaryTaxId),
            field("tax_id_label", &R::taxIdLabel),
            field("secondary_tax_id_label", &R::secondaryTaxIdLabel),
            field("client_tax_id_label", &R::clientTaxIdLabel),
            field("tax_id_lines", &R::taxIdLines),
            field("country_code", &R::countryCode),
            field("fiscal_provider", &R::fiscalProvider),
            field("phone", &R::phone),
            field("whatsapp", &R::whatsapp),
            field("email", &R::email),
            field("website", &R::website),
            field("description", &R::description),
            field("logo", &R::logo),
            field("dashboard_logo_url", &R::dashboardLogoUrl),
            field("email_logo_url", &R::emailLogoUrl),
            field("address", &R::address),
            field("address_line_2", &R::addressLine2),
            field("city", &R::city),
            field("state", &R::state),
            field("zip_code", &R::zipCode),
            field("country", &R::country),
            field("latitude", &R::latitude).pick(company_detail::pickLatitude),
            field("longitude", &R::longitude).pick(company_detail::pickLongitude),
            field("rating_avg", &R::ratingAvg, parseDoubleOrNull),
            field("rating_count", &R::ratingCount),
            field("is_verified", &R::isVerified),
            field("is_active", &R::isActive),
            field("business_hours", &R::businessHours, objectJson),
            field("default_markup_percentage", &R::defaultMarkupPercentage),
            field("hourly_labor_rate", &R::hourlyLaborRate, parseDoubleOrNull),
            field("installation_rate_per_sqft", &R::installationRatePerSqft, parseDoubleOrNull),
            field("minimum_job_charge", &R::minimumJobCharge, parseDoubleOrNull),
            field("minimum_fabrication_charge", &R::minimumFabricationCharge, parseDoubleOrNull),
            field("default_edge_finish_cost", &R::defaultEdgeFinishCost),
            field("waste_factor_percentage", &R::wasteFactorPercentage),
            field("seam_cost", &R::seamCost),
            field("pricing_settings", &R::pricingSettings, objectJson),
            field("taxes_enabled", &R::taxesEnabled),
            field("tax_name", &R::taxName),
            field("material_tax_rate", &R::materialTaxRate),
            field("labor_tax_rate", &R::laborTaxRate),
            field("installation_tax_rate", &R::installationTaxRate),
            field("fabrication_tax_rate", &R::fabricationTaxRate),
            field("delivery_tax_rate", &R::deliveryTaxRate),
            field("other_tax_rate", &R::otherTaxRate),
            field("quickbooks_tax_code_id", &R::quickbooksTaxCodeId),
            field("default_project_deadline_days", &R::defaultProjectDeadlineDays),
            field("disabled_modules", &R::disabledModules),
            field("delivery_options", &R::deliveryOptions),
            field("created_at", &R::createdAt),
            field("approval_status", &R::approvalStatus),
            field("rejection_reason", &R::rejectionReason),
            field("google_place_id", &R::googlePlaceId),
            field("review_request_enabled", &R::reviewRequestEnabled),
            field("review_request_delay_hours", &R::reviewRequestDelayHours),
            field("subdomain", &R::subdomain),
            field("portal_settings", &R::portalSettings, objectJson),
            field("portal_enabled", &R::portalEnabled),
            field("show_made_with_badge", &R::showMadeWithBadge),
            field("timezone", &R::timezone),
            field("locale", &R::locale),
            field("default_waste_margin_percentage", &R::defaultWasteMarginPercentage),
            field("default_edge_margin_percentage", &R::defaultEdgeMarginPercentage),
            field("volume_discount_threshold", &R::volumeDiscountThreshold, parseDoubleOrNull),
            field("volume_discount_percentage", &R::volumeDiscountPercentage, parseDoubleOrNull),
            field("quote_number_start", &R::quoteNumberStart),
            field("order_number_start", &R::orderNumberStart),
            field("invoice_number_start", &R::invoiceNumberStart),
            field("payment_number_start", &R::paymentNumberStart),
            field("requisition_workflow_required", &R::requisitionWorkflowRequired),
            field("requisition_auto_approve_privileged", &R::requisitionAutoApprovePrivileged),
        };
    }
};

struct User {
    QString id = QStringLiteral("null");
    QString name;
    QString email;
    UserType userType = UserType::fabricator;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<DateTime> emailVerifiedAt;
    std::optional<DateTime> createdAt;
    Boxed<Company> company;
    std::optional<QString> googleId;
    std::optional<QString> appleId;
    std::optional<DateTime> userTypeSetAt;
    std::optional<DateTime> deletionRequestedAt;

    CALVORA_RECORD_FUNCTIONS(User);
    static constexpr std::string_view recordName = "User";
    static constexpr auto fields() {
        using R = User;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name),
            field("email", &R::email),
            field("user_type", &R::userType),
            field("phone", &R::phone),
            field("avatar", &R::avatar),
            field("email_verified_at", &R::emailVerifiedAt),
            field("created_at", &R::createdAt),
            field("company", &R::company),
            field("google_id", &R::googleId),
            field("apple_id", &R::appleId),
            field("user_type_set_at", &R::userTypeSetAt),
            field("deletion_requested_at", &R::deletionRequestedAt),
        };
    }
};

}  // namespace calvora
