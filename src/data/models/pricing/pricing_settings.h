#pragma once

// The rules every price calculation of a company obeys (PricingSettings): unit and
// currency, tax, rounding of prices and measurements, the default slab size, how areas are
// billed, how quote lines are shown, payment-term and deposit defaults and the default
// cutout price type of each cutout category.
#include "data/models/pricing/pricing_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct PricingSettings {
    QString id;
    QString companyId;
    QString defaultUnit = QStringLiteral("inches");  // "cm" and "mm" are metric
    QString currencyCode = QStringLiteral("USD");
    QString currencySymbol = QStringLiteral("$");
    std::optional<QString> defaultTaxRateId;
    bool taxInclusive = false;
    qint64 quoteExpirationDays = 30;
    std::optional<QString> paymentTerms;
    QList<QString> paymentTermsOptions;
    double roundPricesTo = 0.01;
    double roundMeasurementsTo = 0.0;  // 0: no rounding
    bool roundMeasurementsUp = false;
    bool autoApplyPricingToAllLists = false;
    bool preselectListsOnCreate = false;
    // Cutout category name ("sink", "cooktop", ...) to its default cutout price type name.
    OrderedMap<QString, QString> defaultCutoutTypes;
    double defaultSlabLength = 126.0;  // in defaultUnit
    double defaultSlabWidth = 63.0;    // in defaultUnit
    double minSquareFootage = 0.0;
    bool chargeWaterfallMiteredBothSides = true;
    bool chargeOffcutWaste = false;
    double minBillableWidth = 0.0;  // inches
    bool showNarrowStripToggle = true;
    std::optional<QString> defaultPricingModel;  // "per_slab" or "per_sqft"
    bool quoteSlabLinesAsArea = false;
    bool chargeHiddenLabor = false;
    bool hideLinesByDefault = false;
    bool showLineDiscountsInSummary = false;
    double minimumJobCharge = 0.0;
    std::optional<QString> defaultPaymentType;  // "cash", "pay_in_full", "installments", "custom"
    bool defaultDepositRequired = false;
    std::optional<double> defaultDepositPercentage;
    std::optional<qint64> defaultInstallmentsCount;
    std::optional<QString> defaultPaymentDescription;
    bool defaultPaymentAutoApply = false;
    QString depositWorkflowMode = QStringLiteral("flexible");  // "flexible" or "strict"
    bool enforceDepositBeforeOrder = false;
    bool deferAutomationUntilDeposit = false;
    bool promptContractBeforeOrder = false;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // A measured quantity rounded by the company's step: to the nearest step (halves away
    // from zero), or up to the next step when roundMeasurementsUp (a quotient above a whole
    // number by float noise alone stays), then to two decimals; unchanged for a step not
    // above 0.
    double roundMeasurement(double value) const;
    bool isMetric() const;
    bool sellsStoneBySlab() const;
    // The default slab size in inches (a "cm" or "mm" company stores it in its unit).
    double defaultSlabWidthIn() const;
    double defaultSlabLengthIn() const;

    static PricingSettings fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(PricingSettings);
    static constexpr std::string_view recordName = "PricingSettings";
    static constexpr auto fields() {
        using R = PricingSettings;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("measurement_unit", &R::defaultUnit).named("defaultUnit"),
            field("currency", &R::currencyCode).named("currencyCode"),
            field("currency_symbol", &R::currencySymbol),
            field("default_tax_rate_id", &R::defaultTaxRateId),
            field("tax_inclusive", &R::taxInclusive),
            field("quote_expiration_days", &R::quoteExpirationDays),
            field("payment_terms", &R::paymentTerms),
            field("payment_terms_options", &R::paymentTermsOptions, parseStringList),
            field("round_prices_to", &R::roundPricesTo, CatalogParseDouble{}),
            field("round_measurements_to", &R::roundMeasurementsTo, CatalogParseDouble{}),
            field("round_measurements_up", &R::roundMeasurementsUp),
            field("auto_apply_pricing_to_all_lists", &R::autoApplyPricingToAllLists),
            field("preselect_lists_on_create", &R::preselectListsOnCreate),
            field("default_cutout_types", &R::defaultCutoutTypes, parseStringMap),
            field("default_slab_length", &R::defaultSlabLength, CatalogParseDouble{}),
            field("default_slab_width", &R::defaultSlabWidth, CatalogParseDouble{}),
            field("min_square_footage", &R::minSquareFootage, CatalogParseDouble{}),
            field("charge_waterfall_mitered_both_sides", &R::chargeWaterfallMiteredBothSides),
            field("charge_offcut_waste", &R::chargeOffcutWaste),
            field("min_billable_width", &R::minBillableWidth, CatalogParseDouble{}),
            field("show_narrow_strip_toggle", &R::showNarrowStripToggle),
            field("default_pricing_model", &R::defaultPricingModel),
            field("quote_slab_lines_as_area", &R::quoteSlabLinesAsArea),
            field("charge_hidden_labor", &R::chargeHiddenLabor),
            field("hide_lines_by_default", &R::hideLinesByDefault),
            field("show_line_discounts_in_summary", &R::showLineDiscountsInSummary),
            field("minimum_job_charge", &R::minimumJobCharge, CatalogParseDouble{}),
            field("default_payment_type", &R::defaultPaymentType),
            field("default_deposit_required", &R::defaultDepositRequired),
            field("default_deposit_percentage", &R::defaultDepositPercentage, CatalogParseDoubleNullable{}),
            field("default_installments_count", &R::defaultInstallmentsCount),
            field("default_payment_description", &R::defaultPaymentDescription),
            field("default_payment_auto_apply", &R::defaultPaymentAutoApply),
            field("deposit_workflow_mode", &R::depositWorkflowMode),
            field("enforce_deposit_before_order", &R::enforceDepositBeforeOrder),
            field("defer_automation_until_deposit", &R::deferAutomationUntilDeposit),
            field("prompt_contract_before_order", &R::promptContractBeforeOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
