#pragma once

// An opening in a piece (a sink, a cooktop, an outlet), or with the shape id
// "freestanding" an opening that belongs to no piece.
#include "data/models/drawing/corner_config.h"
#include "data/models/drawing/drawing_geometry.h"

#include <QString>

#include <optional>

namespace calvora {

enum class CutoutType { sink, cooktop, faucet, outlet, custom, fireplaceOpening, niche, vent };

constexpr auto enumTable(CutoutType) {
    return makeEnumTable<CutoutType>("CutoutType",
                                     {
                                         {CutoutType::sink, "sink"},
                                         {CutoutType::cooktop, "cooktop"},
                                         {CutoutType::faucet, "faucet"},
                                         {CutoutType::outlet, "outlet"},
                                         {CutoutType::custom, "custom"},
                                         {CutoutType::fireplaceOpening, "fireplace_opening", "fireplaceOpening"},
                                         {CutoutType::niche, "niche"},
                                         {CutoutType::vent, "vent"},
                                     });
}

enum class SinkType { undermount, dropIn, farmer, integrated, vessel };

constexpr auto enumTable(SinkType) {
    return makeEnumTable<SinkType>("SinkType", {
                                                   {SinkType::undermount, "undermount"},
                                                   {SinkType::dropIn, "drop_in", "dropIn"},
                                                   {SinkType::farmer, "farmer"},
                                                   {SinkType::integrated, "integrated"},
                                                   {SinkType::vessel, "vessel"},
                                               });
}

enum class CooktopType { gas, electric, induction, downdraft };

constexpr auto enumTable(CooktopType) {
    return makeEnumTable<CooktopType>("CooktopType", {
                                                         {CooktopType::gas, "gas"},
                                                         {CooktopType::electric, "electric"},
                                                         {CooktopType::induction, "induction"},
                                                         {CooktopType::downdraft, "downdraft"},
                                                     });
}

enum class CutoutShape { rectangle, oval, dBowl, doubleBowl, custom };

constexpr auto enumTable(CutoutShape) {
    return makeEnumTable<CutoutShape>("CutoutShape", {
                                                         {CutoutShape::rectangle, "rectangle"},
                                                         {CutoutShape::oval, "oval"},
                                                         {CutoutShape::dBowl, "d_bowl", "dBowl"},
                                                         {CutoutShape::doubleBowl, "double_bowl", "doubleBowl"},
                                                         {CutoutShape::custom, "custom"},
                                                     });
}

enum class CenterlineType { none, horizontal, vertical, both };

constexpr auto enumTable(CenterlineType) {
    return makeEnumTable<CenterlineType>("CenterlineType", {
                                                               {CenterlineType::none, "none"},
                                                               {CenterlineType::horizontal, "horizontal"},
                                                               {CenterlineType::vertical, "vertical"},
                                                               {CenterlineType::both, "both"},
                                                           });
}

inline constexpr std::string_view kFreestandingCutoutShapeId = "freestanding";

// position is the top-left corner of the cutout's rectangle before rotation, from the
// top-left of its piece's bounding box (drawing coordinates for a freestanding cutout);
// rotation turns it about its centre.
struct Cutout {
    QString id;
    CutoutType type = CutoutType::sink;
    QString shapeId;
    Point2D position;
    Dimensions dimensions;
    double cornerRadius = 0.0;
    std::optional<CornersConfig> corners;
    QString label;
    std::optional<QString> cutoutPriceTypeId;    // the cutout price item; key "servicePriceId"
    std::optional<QString> cutoutPriceTypeName;  // key "servicePriceName"
    double price = 0.0;
    double productPrice = 0.0;  // the fixture itself (a sink, a cooktop)
    bool isLocked = false;
    double rotation = 0.0;
    std::optional<SinkType> sinkType;
    qint64 bowlCount = 1;
    std::optional<CooktopType> cooktopType;
    qint64 burnerCount = 4;
    CutoutShape cutoutShape = CutoutShape::rectangle;
    qint64 faucetHoleCount = 0;
    CenterlineType showCenterline = CenterlineType::none;
    bool centerFromRight = false;
    bool centerFromBottom = false;
    bool allowDiscount = true;
    bool productPriceTaxable = true;
    bool suppliedByClient = false;
    bool manualPrice = false;  // the user typed price; the pricing takes it unchanged
    std::optional<QString> sourcePieceId;
    std::optional<QString> inventoryStatus;
    std::optional<QString> productDescription;

    // The cutout's corners; otherwise a corner radius above 0 rounds all four, otherwise
    // four sharp corners.
    CornersConfig effectiveCorners() const;

    static Cutout fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Cutout);
    static constexpr std::string_view recordName = "Cutout";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &Cutout::id).required(),
            field("type", &Cutout::type).required(),
            field("shapeId", &Cutout::shapeId).required(),
            field("position", &Cutout::position).required(),
            field("dimensions", &Cutout::dimensions).required(),
            field("cornerRadius", &Cutout::cornerRadius, StringToDoubleConverter{}),
            field("corners", &Cutout::corners),
            field("label", &Cutout::label),
            field("servicePriceId", &Cutout::cutoutPriceTypeId).named("cutoutPriceTypeId"),
            field("servicePriceName", &Cutout::cutoutPriceTypeName).named("cutoutPriceTypeName"),
            field("price", &Cutout::price, StringToDoubleConverter{}),
            field("product_price", &Cutout::productPrice, StringToDoubleConverter{}),
            field("is_locked", &Cutout::isLocked),
            field("rotation", &Cutout::rotation, StringToDoubleConverter{}),
            field("sink_type", &Cutout::sinkType),
            field("bowl_count", &Cutout::bowlCount),
            field("cooktop_type", &Cutout::cooktopType),
            field("burner_count", &Cutout::burnerCount),
            field("cutout_shape", &Cutout::cutoutShape),
            field("faucet_hole_count", &Cutout::faucetHoleCount),
            field("show_centerline", &Cutout::showCenterline),
            field("center_from_right", &Cutout::centerFromRight),
            field("center_from_bottom", &Cutout::centerFromBottom),
            field("allow_discount", &Cutout::allowDiscount),
            field("product_price_taxable", &Cutout::productPriceTaxable),
            field("supplied_by_client", &Cutout::suppliedByClient),
            field("manual_price", &Cutout::manualPrice),
            field("source_piece_id", &Cutout::sourcePieceId),
            field("inventory_status", &Cutout::inventoryStatus),
            field("product_description", &Cutout::productDescription),
        };
    }
};

}  // namespace calvora
