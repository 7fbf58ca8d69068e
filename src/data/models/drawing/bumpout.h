#pragma once

// A rectangular, angled or curved projection added to (or a notch cut into) one edge.
#include "core/json/record.h"

#include <QString>

namespace calvora {

enum class BumpoutType { extension, notch, curve };

constexpr auto enumTable(BumpoutType) {
    return makeEnumTable<BumpoutType>("BumpoutType", {
                                                         {BumpoutType::extension, "extension"},
                                                         {BumpoutType::notch, "notch"},
                                                         {BumpoutType::curve, "curve"},
                                                     });
}

// width runs along the edge from offsetFromStart, depth square to it. A merged bump-out
// inserted insertedPointCount points into the piece's outline from insertStartIndex; -1
// marks an overlay that left the outline unchanged. edgeId is "edge_" and the edge index.
struct Bumpout {
    QString id;
    QString shapeId;
    QString edgeId;
    BumpoutType type = BumpoutType::extension;
    double width = 0.0;
    double depth = 0.0;
    double offsetFromStart = 0.0;
    double cornerRadius = 0.0;
    QString label;
    double leftAngleDegrees = 90.0;
    double rightAngleDegrees = 90.0;
    qint64 insertStartIndex = -1;
    qint64 insertedPointCount = 0;
    qint64 originalEdgeIndex = -1;
    double price = 0.0;

    static Bumpout fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Bumpout);
    static constexpr std::string_view recordName = "Bumpout";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &Bumpout::id).required(),
            field("shapeId", &Bumpout::shapeId).required(),
            field("edgeId", &Bumpout::edgeId).required(),
            field("type", &Bumpout::type).required(),
            field("width", &Bumpout::width, StringToDoubleConverter{}),
            field("depth", &Bumpout::depth, StringToDoubleConverter{}),
            field("offsetFromStart", &Bumpout::offsetFromStart, StringToDoubleConverter{}),
            field("cornerRadius", &Bumpout::cornerRadius, StringToDoubleConverter{}),
            field("label", &Bumpout::label),
            field("leftAngleDegrees", &Bumpout::leftAngleDegrees, StringToDoubleConverter{}),
            field("rightAngleDegrees", &Bumpout::rightAngleDegrees, StringToDoubleConverter{}),
            field("insertStartIndex", &Bumpout::insertStartIndex),
            field("insertedPointCount", &Bumpout::insertedPointCount),
            field("originalEdgeIndex", &Bumpout::originalEdgeIndex),
            field("price", &Bumpout::price, StringToDoubleConverter{}),
        };
    }
};

}  // namespace calvora
