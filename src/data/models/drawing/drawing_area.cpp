#include "data/models/drawing/drawing_area.h"

#include "data/models/drawing/drawing_record_io.h"

#include <algorithm>
#include <cmath>

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(DrawingArea)

AreaType areaTypeFromName(const QString& name) {
    struct NamedType {
        QLatin1String text;
        AreaType type;
    };
    static constexpr NamedType kNames[] = {
        {QLatin1String("kitchen"), AreaType::kitchen},
        {QLatin1String("bathroom"), AreaType::bathroom},
        {QLatin1String("vanity"), AreaType::bathroom},
        {QLatin1String("shower"), AreaType::bathroom},
        {QLatin1String("tub surround"), AreaType::bathroom},
        {QLatin1String("island"), AreaType::island},
        {QLatin1String("laundry"), AreaType::laundry},
        {QLatin1String("bar"), AreaType::bar},
        {QLatin1String("outdoor"), AreaType::outdoor},
        {QLatin1String("outdoor kitchen"), AreaType::outdoor},
        {QLatin1String("fireplace"), AreaType::fireplace},
        {QLatin1String("fireplace surround"), AreaType::fireplace},
        {QLatin1String("shower wall"), AreaType::showerWall},
        {QLatin1String("shower panel"), AreaType::showerWall},
        {QLatin1String("wall cladding"), AreaType::wallCladding},
        {QLatin1String("wall panel"), AreaType::wallCladding},
        {QLatin1String("accent wall"), AreaType::wallCladding},
    };
    const QString key = name.toLower().trimmed();
    for (const NamedType& entry : kNames) {
        if (key == entry.text)
            return entry.type;
    }
    return AreaType::custom;
}

double DrawingArea::minBillableWidth(double companyMinWidth) const {
    if (!narrowStripRule)
        return companyMinWidth;
    if (!*narrowStripRule)
        return 0.0;
    // A company minimum of 0, below 0 or not a number still means the rule's 12 inches.
    return companyMinWidth > 0.0 ? companyMinWidth : 12.0;
}

bool DrawingArea::hasNarrowPiece() const {
    constexpr double kNarrowStripWidth = 12.0;
    return std::any_of(shapes.cbegin(), shapes.cend(), [](const CountertopShape& shape) {
        return shape.billableArea(false, kNarrowStripWidth) != shape.billableArea(false);
    });
}

CALVORA_DEFINE_RECORD_FUNCTIONS(DrawingArea)

}  // namespace calvora
