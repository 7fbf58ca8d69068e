#pragma once

// One slab of stone that a job's pieces are laid out on: its size (length along x, width
// along y, in inches), its place on the layout canvas, an optional irregular outline of a
// remnant, and the photo drawn as its texture.
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct Slab {
    QString id;
    double widthIn = 64.0;
    double lengthIn = 126.0;
    double x = 0.0;
    double y = 0.0;
    QString label;
    std::optional<QString> materialId;
    // Three or more objects whose "x" and "y" are fractions of the length and width give a
    // remnant's outline; kept exactly as read.
    std::optional<QList<Json>> outlinePoints;
    std::optional<QString> sourcePieceId;
    std::optional<QString> sourceImageUrl;
    bool isLocked = true;
    bool hiddenOnQuote = false;
    // The photo, scaled to just cover the slab, then by imageScale, turned by imageRotation
    // degrees and moved by the offsets along the length and the width.
    double imageOffsetX = 0.0;
    double imageOffsetY = 0.0;
    double imageScale = 1.0;
    double imageRotation = 0.0;
    std::optional<DateTime> createdAt;

    static Slab fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(Slab);
    static constexpr std::string_view recordName = "Slab";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &Slab::id).required(),
            field("widthIn", &Slab::widthIn, StringToDoubleConverter{}).orKey("width_in"),
            field("lengthIn", &Slab::lengthIn, StringToDoubleConverter{}).orKey("length_in"),
            field("x", &Slab::x, StringToDoubleConverter{}),
            field("y", &Slab::y, StringToDoubleConverter{}),
            field("label", &Slab::label),
            field("materialId", &Slab::materialId),
            field("outline_points", &Slab::outlinePoints, listOf(strictObject)),
            field("source_piece_id", &Slab::sourcePieceId),
            field("source_image_url", &Slab::sourceImageUrl),
            field("is_locked", &Slab::isLocked),
            field("hidden_on_quote", &Slab::hiddenOnQuote),
            field("image_offset_x", &Slab::imageOffsetX, StringToDoubleConverter{}),
            field("image_offset_y", &Slab::imageOffsetY, StringToDoubleConverter{}),
            field("image_scale", &Slab::imageScale, StringToDoubleConverter{}),
            field("image_rotation", &Slab::imageRotation, StringToDoubleConverter{}),
            field("createdAt", &Slab::createdAt),
        };
    }
};

}  // namespace calvora
