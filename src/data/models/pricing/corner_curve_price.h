#pragma once

// The price of one kind of corner or curve work (CornerCurvePriceType): a flat amount, a
// rate per linear foot, or by size from its table of ranges (CornerCurvePriceRange) or a
// per-material table. Sizes are in inches.
#include "data/models/pricing/pricing_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class CurveType {
    outsideRadius,
    insideRadius,
    clipped,
    bumpedOut,
    bumpedIn,
    arcOut,
    arcIn,
    notch,
    insideDiagonal,
    recessedDiagonal,
    custom,
};

constexpr auto enumTable(CurveType) {
    return makeEnumTable<CurveType>("CurveType",
                                    {
                                        {CurveType::outsideRadius, "outside_radius", "outsideRadius"},
                                        {CurveType::insideRadius, "inside_radius", "insideRadius"},
                                        {CurveType::clipped, "clipped"},
                                        {CurveType::bumpedOut, "bumped_out", "bumpedOut"},
                                        {CurveType::bumpedIn, "bumped_in", "bumpedIn"},
                                        {CurveType::arcOut, "arc_out", "arcOut"},
                                        {CurveType::arcIn, "arc_in", "arcIn"},
                                        {CurveType::notch, "notch"},
                                        {CurveType::insideDiagonal, "inside_diagonal", "insideDiagonal"},
                                        {CurveType::recessedDiagonal, "recessed_diagonal", "recessedDiagonal"},
                                        {CurveType::custom, "custom"},
                                    });
}

enum class CurvePricingMethod { sizeRange, flatRate, linear };

constexpr auto enumTable(CurvePricingMethod) {
    return makeEnumTable<CurvePricingMethod>("CurvePricingMethod",
                                             {
                                                 {CurvePricingMethod::sizeRange, "size_range", "sizeRange"},
                                                 {CurvePricingMethod::flatRate, "flat_rate", "flatRate"},
                                                 {CurvePricingMethod::linear, "linear"},
                                             });
}

// One row of a type's size table; its upper bound is inclusive and a missing one is none.
struct CornerCurvePriceRange {
    qint64 id = 0;
    QString cornerCurvePriceTypeId;
    std::optional<QString> name;
    double minSize = 0.0;
    std::optional<double> maxSize;
    double priceEach = 0.0;  // one corner or curve in this range
    qint64 sortOrder = 0;

    static CornerCurvePriceRange fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CornerCurvePriceRange);
    static constexpr std::string_view recordName = "CornerCurvePriceRange";
    static constexpr auto fields() {
        using R = CornerCurvePriceRange;
        return std::tuple{
            field("id", &R::id).required(),
            field("corner_curve_price_type_id", &R::cornerCurvePriceTypeId).required(),
            field("name", &R::name),
            field("min_size", &R::minSize, CatalogParseDouble{}),
            field("max_size", &R::maxSize, CatalogParseDoubleNullable{}),
            field("price_each", &R::priceEach, CatalogParseDouble{}),
            field("sort_order", &R::sortOrder),
        };
    }
};

struct CornerCurvePriceType {
    QString id;
    QString companyId;
    QString name;
    CurveType curveType = CurveType::outsideRadius;
    std::optional<QString> toolbarSection;  // the drawing toolbar section ("corners", ...)
    std::optional<QString> description;
    CurvePricingMethod pricingMethod = CurvePricingMethod::sizeRange;
    std::optional<double> flatRatePrice;
    std::optional<double> pricePerLinearUnit;  // per linear foot
    QList<CornerCurvePriceRange> ranges;
    // Material type id to {"ranges": [{"min_size", "max_size", "price_each"}, ...]}, read in
    // stored order with an exclusive upper bound.
    SharedJson materialOverrides;
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    std::optional<QString> taxRateId;
    bool isActive = true;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The ranges by sortOrder, stable; the stored list is left as it is.
    QList<CornerCurvePriceRange> sortedRanges() const;
    // The price of one corner or curve of `size` inches and `length` linear feet. A
    // malformed per-material table (its "ranges" neither an array nor null, an element not
    // an object, or a bound or price that is neither a number nor null) fails with a
    // JsonReadError.
    double getPriceForSize(const std::optional<QString>& materialId, double size, double length) const;

    static CornerCurvePriceType fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CornerCurvePriceType);
    static constexpr std::string_view recordName = "CornerCurvePriceType";
    static constexpr auto fields() {
        using R = CornerCurvePriceType;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("curve_type", &R::curveType),
            field("toolbar_section", &R::toolbarSection),
            field("description", &R::description),
            field("pricing_method", &R::pricingMethod),
            field("flat_rate_price", &R::flatRatePrice, CatalogParseDoubleNullable{}),
            field("price_per_linear_unit", &R::pricePerLinearUnit, CatalogParseDoubleNullable{}),
            field("ranges", &R::ranges),
            field("material_overrides", &R::materialOverrides, catalogObjectJson),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("tax_rate_id", &R::taxRateId),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
