#include "data/models/drawing/corner_config.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(CornerConfig)
CALVORA_DEFINE_RECORD_JSON(CornersConfig)

namespace {

constexpr double kCornerSqrt2 = 1.4142135623730951;

// The cut corners take their depth when one is set; bump-outs never do.
double cornerCutLength(const CornerConfig& c) {
    switch (c.type) {
        case CornerType::chamfered:
            return c.depth > 0.0 ? c.depth : c.chamferSize / kCornerSqrt2;
        case CornerType::customAngle:
        case CornerType::notch:
            return c.depth > 0.0 ? c.depth : c.chamferSize;
        case CornerType::bumpOut:
            return c.chamferSize;
        case CornerType::sharp:
        case CornerType::rounded:
        case CornerType::insideRadius:
            break;
    }
    return 0.0;
}

}  // namespace

double CornerConfig::effectiveOutgoingValue() const {
    if (type == CornerType::rounded || type == CornerType::insideRadius)
        return radius;
    return cornerCutLength(*this);
}

double CornerConfig::dimensionOutgoingValue() const {
    return cornerCutLength(*this);
}

CornersConfig CornersConfig::uniform(const CornerConfig& corner) {
    return CornersConfig{corner, corner, corner, corner};
}

CornersConfig CornersConfig::fromRadius(double radius) {
    CornerConfig rounded;
    rounded.type = CornerType::rounded;
    rounded.radius = radius;
    return uniform(rounded);
}

bool CornersConfig::allSharp() const {
    return topLeft.type == CornerType::sharp && topRight.type == CornerType::sharp &&
           bottomRight.type == CornerType::sharp && bottomLeft.type == CornerType::sharp;
}

bool CornersConfig::isUniform() const {
    return topLeft == topRight && topRight == bottomRight && bottomRight == bottomLeft;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(CornerConfig)
CALVORA_DEFINE_RECORD_FUNCTIONS(CornersConfig)

}  // namespace calvora
