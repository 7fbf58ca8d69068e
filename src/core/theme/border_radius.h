#pragma once

#include <QPainterPath>
#include <QRectF>

namespace calvora {

// One corner's radius; x and y differ for an elliptical corner.
struct Radius {
    double x = 0;
    double y = 0;

    static constexpr Radius circular(double radius) { return {radius, radius}; }
    static constexpr Radius elliptical(double x, double y) { return {x, y}; }

    friend constexpr bool operator==(const Radius&, const Radius&) = default;
};

// The four corner radii of a rounded rectangle.
struct BorderRadius {
    Radius topLeft;
    Radius topRight;
    Radius bottomLeft;
    Radius bottomRight;

    static constexpr BorderRadius all(Radius radius) { return {radius, radius, radius, radius}; }
    static constexpr BorderRadius circular(double radius) { return all(Radius::circular(radius)); }
    static constexpr BorderRadius zero() { return {}; }
    // Top corners `top`, bottom corners `bottom`.
    static constexpr BorderRadius vertical(Radius top, Radius bottom) { return {top, top, bottom, bottom}; }

    bool isUniform() const { return topLeft == topRight && topLeft == bottomLeft && topLeft == bottomRight; }

    // The rounded rectangle as a path for painters; radii larger than the rectangle allows
    // are shrunk in proportion, as CSS does, so the corners never overlap.
    QPainterPath toPath(const QRectF& rect) const;

    friend constexpr bool operator==(const BorderRadius&, const BorderRadius&) = default;
};

}  // namespace calvora
