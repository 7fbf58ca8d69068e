#pragma once

// The signed-in user's membership in the current company: the company data needed
// everywhere, the user's role and permission map there, and the permission checks that
// gate screens and actions.
#include "core/json/record.h"
#include "data/models/company/company_enums.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

namespace auth_detail {
// "logo_url" unless it is null or its text form is empty, else "logo".
Json pickLogo(const Json& object);
}  // namespace auth_detail

struct AuthCompany {
    QString id = QStringLiteral("null");
    QString name;
    std::optional<QString> tradeName;
    std::optional<QString> logo;
    std::optional<QString> dashboardLogoUrl;
    bool isVerified = false;
    ApprovalStatus approvalStatus = ApprovalStatus::approved;
    std::optional<QString> rejectionReason;
    qint64 savedQuotesCount = 0;
    qint64 sentQuotesCount = 0;
    std::optional<QString> newestUnsentDraftQuoteId;
    std::optional<QString> newestUnquotedProjectId;
    qint64 savedProjectsCount = 0;
    std::optional<qint64> defaultProjectDeadlineDays;
    QList<QString> disabledModules;
    std::optional<QString> timezone;
    std::optional<QString> country;
    std::optional<QString> countryCode;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> userRole;
    // Explicit grants (true) and refusals (false). None when the backend sent no map,
    // which is not the same as an empty map (see deniesPermission).
    std::optional<OrderedMap<QString, bool>> userPermissions;
    bool userTimeClockOnly = false;
    double maxClientDiscountPercentage = 100.0;
    qint64 quoteNumberStart = 1;
    qint64 orderNumberStart = 1;
    qint64 invoiceNumberStart = 1;
    qint64 paymentNumberStart = 1;
    QString projectCodePrefix = QStringLiteral("P");
    qint64 projectCodeStart = 1;
    SharedJson businessHours;  // the weekly work schedule's JSON form, passed on unchanged
    std::optional<DateTime> deletionRequestedAt;

    CALVORA_RECORD_FUNCTIONS(AuthCompany);
    static constexpr std::string_view recordName = "AuthCompany";
    static constexpr auto fields() {
        using R = AuthCompany;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name).required(),
            field("trade_name", &R::tradeName),
            field("logo", &R::logo).pick(auth_detail::pickLogo),
            field("dashboard_logo_url", &R::dashboardLogoUrl),
            field("is_verified", &R::isVerified),
            field("approval_status", &R::approvalStatus),
            field("rejection_reason", &R::rejectionReason),
            field("saved_quotes_count", &R::savedQuotesCount),
            field("sent_quotes_count", &R::sentQuotesCount),
            field("newest_unsent_draft_quote_id", &R::newestUnsentDraftQuoteId),
            field("newest_unquoted_project_id", &R::newestUnquotedProjectId),
            field("saved_projects_count", &R::savedProjectsCount),
            field("default_project_deadline_days", &R::defaultProjectDeadlineDays),
            field("disabled_modules", &R::disabledModules),
            field("timezone", &R::timezone),
            field("country", &R::country),
            field("country_code", &R::countryCode),
            field("latitude", &R::latitude, doubleFromJsonNullable),
            field("longitude", &R::longitude, doubleFromJsonNullable),
            field("user_role", &R::userRole),
            field("user_permissions", &R::userPermissions),
            field("user_time_clock_only", &R::userTimeClockOnly),
            field("max_client_discount_percentage", &R::maxClientDiscountPercentage),
            field("quote_number_start", &R::quoteNumberStart),
            field("order_number_start", &R::orderNumberStart),
            field("invoice_number_start", &R::invoiceNumberStart),
            field("payment_number_start", &R::paymentNumberStart),
            field("project_code_prefix", &R::projectCodePrefix),
            field("project_code_start", &R::projectCodeStart),
            field("business_hours", &R::businessHours, objectJson),
            field("deletion_requested_at", &R::deletionRequestedAt),
        };
    }

    // ---- permission checks ------------------------------------------------------------
    // Pure functions of this record and of the permission dependency table in force
    // (core/constants/permission_dependencies.h); nothing is cached.

    // An owner holds every key except the opt-in pricing keys; otherwise an explicit true
    // grants, an explicit false refuses (also against an implication), and a key missing
    // from the map is granted when a permission that implies it is granted.
    bool hasPermission(const QString& key) const;
    // Lenient form for screens that must stay usable without a permission map: denies
    // nothing when the map is absent, else !hasPermission(key).
    bool deniesPermission(const QString& key) const;
    // Exact, case-sensitive match against disabledModules.
    bool isModuleDisabled(const QString& key) const;

    bool isOwner() const;   // role "owner"
    bool isAdmin() const;   // role "owner" or "admin"
    bool isMember() const;  // role "member"

    // The calendar shows only the user's own activities: only explicit map values count
    // ("visibility.assigned_only" true and "visibility.schedule_all" not true), never for
    // an owner or without a map.
    bool seesOnlyAssignedSchedule() const;

    bool canViewPrices() const { return hasPermission(QStringLiteral("pricing.view_prices")); }
    bool canViewCosts() const { return hasPermission(QStringLiteral("pricing.view_costs")); }
    bool canEditCompany() const { return hasPermission(QStringLiteral("company.edit")); }
    bool canDeleteCompany() const { return hasPermission(QStringLiteral("company.delete")); }
    bool canApproveQuotes() const { return hasPermission(QStringLiteral("crm.approve_quotes")); }
    bool canManageLeadSources() const { return hasPermission(QStringLiteral("integrations.manage_lead_sources")); }
    bool canManageGoHighLevel() const { return hasPermission(QStringLiteral("integrations.manage_gohighlevel")); }

    // The keys an owner holds only when granted: "pricing.view_prices", "pricing.view_costs".
    static bool isOptInPermission(const QString& key);
};

}  // namespace calvora
