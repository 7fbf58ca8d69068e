#pragma once

// A named, revisioned set of the company's prices with its commercial terms (PriceList),
// the description of one revision snapshot (PriceListRevisionEntry) and one changed value
// in it (PriceChangeRecord).
#include "data/models/pricing/fabrication_price.h"
#include "data/models/pricing/pricing_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class PriceListStatus { active, inactive, draft };

constexpr auto enumTable(PriceListStatus) {
    return makeEnumTable<PriceListStatus>("PriceListStatus", {
                                                                 {PriceListStatus::active, "active"},
                                                                 {PriceListStatus::inactive, "inactive"},
                                                                 {PriceListStatus::draft, "draft"},
                                                             });
}

enum class RoundTo { cents, dollar };

constexpr auto enumTable(RoundTo) {
    return makeEnumTable<RoundTo>("RoundTo", {
                                                 {RoundTo::cents, "0.01", "cents"},
                                                 {RoundTo::dollar, "1.00", "dollar"},
                                             });
}

// The rounding choice as the price-list form shows it: "$0.01 (<cents label>)" or
// "$1.00 (<whole-unit label>)".
QString getDisplayName(RoundTo roundTo, const QString& currencySymbol, const QString& centsLabel,
                       const QString& wholeUnitLabel);

struct PriceList {
    QString id = QStringLiteral("null");
    QString companyId;
    QString name;
    std::optional<QString> description;
    qint64 revision = 1;
    PriceListStatus status = PriceListStatus::draft;
    QString units = QStringLiteral("inches");
    QString currency = QStringLiteral("USD");
    std::optional<QString> defaultTaxRateId;
    std::optional<QString> defaultTaxRateName;
    double defaultTaxRate = 0.0;  // a percentage
    std::optional<QString> defaultPaymentTerms;
    qint64 expirationDays = 30;  // a sent quote expires after these days
    RoundTo roundTo = RoundTo::cents;
    // A discount (negative) or surcharge (positive) in percent on the prices shown.
    double adjustmentPercentage = 0.0;
    // The fraction to which every calculated price is raised (0.95 raises 25.37 to 25.95).
    std::optional<double> priceEnding;
    bool adjustLabor = false;  // the percentage also adjusts fabrication and installation
    bool isDefault = false;
    qint64 sortOrder = 0;
    std::optional<QString> createdBy;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<CombinedFabInstallConfig> combinedFabInstall;
    std::optional<qint64> quotesCount;
    std::optional<qint64> clientsCount;
    std::optional<qint64> servicePricesCount;

    // "Standard (Rev 3)".
    QString displayName() const;
    // "8.25%" with exactly two decimals, or "-" for a rate not above 0.
    QString formattedTaxRate() const;

    static PriceList fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(PriceList);
    static constexpr std::string_view recordName = "PriceList";
    static constexpr auto fields() {
        using R = PriceList;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("revision", &R::revision),
            field("status", &R::status),
            field("units", &R::units),
            field("currency", &R::currency),
            field("default_tax_rate_id", &R::defaultTaxRateId),
            field("default_tax_rate_name", &R::defaultTaxRateName),
            field("default_tax_rate", &R::defaultTaxRate, CatalogParseDouble{}),
            field("default_payment_terms", &R::defaultPaymentTerms),
            field("expiration_days", &R::expirationDays),
            field("round_to", &R::roundTo),
            field("adjustment_percentage", &R::adjustmentPercentage, CatalogParseDouble{}),
            field("price_ending", &R::priceEnding, CatalogParseDoubleNullable{}),
            field("adjust_labor", &R::adjustLabor),
            field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder),
            field("created_by", &R::createdBy),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("combined_fab_install", &R::combinedFabInstall),
            field("quotes_count", &R::quotesCount),
            field("clients_count", &R::clientsCount),
            field("service_prices_count", &R::servicePricesCount),
        };
    }
};

// One changed value in a revision. Read only.
struct PriceChangeRecord {
    QString itemType;
    QString itemId;
    QString field;  // the name of the changed field
    std::optional<double> oldValue;
    std::optional<double> newValue;

    static PriceChangeRecord fromJson(const Json& json);
};

// One snapshot of a price list. Read only.
struct PriceListRevisionEntry {
    QString id = QStringLiteral("null");
    qint64 revision = 0;
    std::optional<QString> snapshotReason;
    QString createdBy = QStringLiteral("System");  // the author's display name
    std::optional<DateTime> createdAt;             // a text that is not a date gives none
    QList<PriceChangeRecord> changes;

    static PriceListRevisionEntry fromJson(const Json& json);
};

}  // namespace calvora
