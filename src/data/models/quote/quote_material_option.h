#pragma once

// Alternative materials offered on a quote (QuoteMaterialOption) with their price lines
// (QuoteMaterialOptionLine), and the functions that match options and lines to drawing
// areas by area name.
#include "data/models/quote/quote_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct QuoteMaterialOptionLine {
    QString label;
    std::optional<double> qty;
    std::optional<QString> unit;
    std::optional<double> unitPrice;
    double total = 0.0;
    // A line without an area name belongs to every area of the option.
    std::optional<QString> areaName;

    static QuoteMaterialOptionLine fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteMaterialOptionLine);
    static constexpr std::string_view recordName = "QuoteMaterialOptionLine";
    static constexpr auto fields() {
        using R = QuoteMaterialOptionLine;
        return std::tuple{
            field("label", &R::label),
            field("qty", &R::qty, QuoteOptionalReal{}),
            field("unit", &R::unit),
            field("unit_price", &R::unitPrice, QuoteOptionalReal{}),
            field("total", &R::total, QuoteMoney{}),
            field("area_name", &R::areaName),
        };
    }
};

struct QuoteMaterialOption {
    QString name;                     // the material's name
    std::optional<QString> areaName;  // the pricing sets it to the first of areaNames
    std::optional<QString> areaId;    // the pricing sets it to the first of areaIds
    QList<QString> areaNames;         // the areas the option covers
    QList<QString> areaIds;           // the ids of the same areas
    // Area id to the key of the slab layout that the area uses with this option.
    OrderedMap<QString, QString> materialLayoutKeys;
    double subtotal = 0.0;
    double tax = 0.0;
    double total = 0.0;
    std::optional<double> pricePerSqft;
    QList<QuoteMaterialOptionLine> lines;

    static QuoteMaterialOption fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteMaterialOption);
    static constexpr std::string_view recordName = "QuoteMaterialOption";
    static constexpr auto fields() {
        using R = QuoteMaterialOption;
        return std::tuple{
            field("name", &R::name),
            field("area_name", &R::areaName),
            field("area_id", &R::areaId),
            field("area_names", &R::areaNames),
            field("area_ids", &R::areaIds),
            field("material_layout_keys", &R::materialLayoutKeys, materialLayoutKeysFromJson),
            field("subtotal", &R::subtotal, QuoteMoney{}),
            field("tax", &R::tax, QuoteMoney{}),
            field("total", &R::total, QuoteMoney{}),
            field("price_per_sqft", &R::pricePerSqft, QuoteOptionalReal{}),
            field("lines", &R::lines),
        };
    }
};

// Whether two area names name one area: trimmed of white space and lower-cased, equal.
bool sameQuoteArea(const QString& a, const QString& b);

// The option's lines of one area, in their order: the lines without an area name and
// those whose area name is the same area.
QList<QuoteMaterialOptionLine> quoteMaterialOptionLinesForArea(const QuoteMaterialOption& option,
                                                               const QString& areaName);

// The option's area names, trimmed, without the empty ones; when none is left, the one
// trimmed areaName (the empty text when it has none). Never empty.
QList<QString> quoteMaterialOptionAreas(const QuoteMaterialOption& option);

// Options grouped under their trimmed areaName (the empty text for none), keys in order of
// first appearance, options in input order. Case matters in the keys.
OrderedMap<QString, QList<QuoteMaterialOption>> groupQuoteMaterialOptionsByArea(
    const QList<QuoteMaterialOption>& options);

}  // namespace calvora
