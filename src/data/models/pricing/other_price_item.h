#pragma once

// Extra priced items of a price list that are not worked out from the drawing
// (OtherPriceItem), company-wide service prices filed by category (ServicePrice), and the
// icon table that price items, checklists and workflow stages name their icons from.
#include "data/models/company/material_icon.h"
#include "data/models/drawing/cutout.h"
#include "data/models/pricing/pricing_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// The unit an item is priced in. Other price items and service prices share it.
enum class PriceUnit { sqft, linearFt, each, hour, flat };

constexpr auto enumTable(PriceUnit) {
    return makeEnumTable<PriceUnit>("PriceUnit", {
                                                     {PriceUnit::sqft, "sqft"},
                                                     {PriceUnit::linearFt, "linear_ft", "linearFt"},
                                                     {PriceUnit::each, "each"},
                                                     {PriceUnit::hour, "hour"},
                                                     {PriceUnit::flat, "flat"},
                                                 });
}

enum class ServiceCategory { fabrication, edge, cutout, installation, other };

constexpr auto enumTable(ServiceCategory) {
    return makeEnumTable<ServiceCategory>("ServiceCategory", {
                                                                 {ServiceCategory::fabrication, "fabrication"},
                                                                 {ServiceCategory::edge, "edge"},
                                                                 {ServiceCategory::cutout, "cutout"},
                                                                 {ServiceCategory::installation, "installation"},
                                                                 {ServiceCategory::other, "other"},
                                                             });
}

// The category rule: the value's text form compared exactly with "fabrication", "edge",
// "cutout" and "installation"; anything else (null included) is `other`. Never fails.
ServiceCategory categoryFromJson(const Json& value);

// The 103 icon names price items and workflow stages may carry, in the order the icon
// pickers offer them.
const QList<QString>& priceItemIconNames();

// The icon of a name of the table (exact match, filled style; "door_front", "receipt" and
// "inventory" stand for door_front_door, receipt_long and inventory_2); "build" for none
// or any other name.
MaterialIcon getIconFromName(const std::optional<QString>& name);

struct OtherPriceItem {
    QString id;
    QString companyId;
    QString name;
    std::optional<QString> description;
    std::optional<QString> iconName;
    std::optional<QString> category;  // free text
    PriceUnit priceUnit = PriceUnit::each;
    double price = 0.0;              // selling price per unit
    std::optional<double> unitCost;  // the shop's own cost per unit
    bool hideOnQuote = false;
    bool allowDiscount = true;
    bool editablePriceOnQuote = false;
    bool autoAddToQuotes = false;  // added to every new quote
    std::optional<QString> taxRateId;
    bool isActive = true;
    qint64 sortOrder = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static OtherPriceItem fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(OtherPriceItem);
    static constexpr std::string_view recordName = "OtherPriceItem";
    static constexpr auto fields() {
        using R = OtherPriceItem;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("icon_name", &R::iconName),
            field("category", &R::category),
            field("price_unit", &R::priceUnit),
            field("price", &R::price, CatalogParseDouble{}),
            field("unit_cost", &R::unitCost, CatalogNullableParseDouble{}),
            field("hide_on_quote", &R::hideOnQuote),
            field("allow_discount", &R::allowDiscount),
            field("editable_price_on_quote", &R::editablePriceOnQuote),
            field("auto_add_to_quotes", &R::autoAddToQuotes),
            field("tax_rate_id", &R::taxRateId),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

struct ServicePrice {
    std::optional<QString> id;
    std::optional<QString> companyId;
    QString name;
    std::optional<QString> description;
    ServiceCategory category = ServiceCategory::other;
    std::optional<CutoutType> cutoutType;
    PriceUnit unit = PriceUnit::each;
    double unitPrice = 0.0;
    bool isActive = true;
    bool isDefault = false;
    qint64 sortOrder = 0;
    std::optional<QString> iconName;
    std::optional<QString> displayColor;
    bool isSystem = false;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static ServicePrice fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ServicePrice);
    static constexpr std::string_view recordName = "ServicePrice";
    static constexpr auto fields() {
        using R = ServicePrice;
        return std::tuple{
            field("id", &R::id, nullableIdFromJson),
            field("company_id", &R::companyId, nullableIdFromJson),
            field("name", &R::name).required(),
            field("description", &R::description),
            field("category", &R::category, categoryFromJson),
            field("cutout_type", &R::cutoutType),
            field("unit", &R::unit),
            field("unit_price", &R::unitPrice, CatalogParseDouble{}),
            field("is_active", &R::isActive),
            field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder),
            field("icon_name", &R::iconName),
            field("display_color", &R::displayColor),
            field("is_system", &R::isSystem),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
