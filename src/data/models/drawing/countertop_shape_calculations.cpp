// The measurements and corner rules of one piece. Pure functions of the shape's fields:
// nothing is cached, each call recomputes (the painters call them on every repaint).
#include "data/models/drawing/countertop_shape.h"

#include "core/json/number_text.h"
#include "data/models/drawing/offcut_waste.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

// The constants the measurements have always used; prices computed from them must not move.
constexpr double kShapePi = 3.14159265359;
constexpr double kShapeTwoPi = 6.28318530718;
constexpr double kShapeTolerance = 0.01;
constexpr int kArcSamples = 16;

qsizetype shapeWrap(qint64 i, qsizetype n) {
    const qint64 m = n;
    return static_cast<qsizetype>(((i % m) + m) % m);
}

double shapeDistance(const Point2D& a, const Point2D& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double shoelaceSum(const QList<Point2D>& points) {
    double sum = 0.0;
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Point2D& a = points[i];
        const Point2D& b = points[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

Point2D bezierPoint(const EdgeArc& arc, double t) {
    const double u = 1.0 - t;
    if (!arc.controlPoint2) {
        const double a = u * u, b = 2.0 * u * t, c = t * t;
        return Point2D{a * arc.startPoint.x + b * arc.controlPoint.x + c * arc.endPoint.x,
                       a * arc.startPoint.y + b * arc.controlPoint.y + c * arc.endPoint.y};
    }
    const Point2D& c2 = *arc.controlPoint2;
    const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    return Point2D{a * arc.startPoint.x + b * arc.controlPoint.x + c * c2.x + d * arc.endPoint.x,
                   a * arc.startPoint.y + b * arc.controlPoint.y + c * c2.y + d * arc.endPoint.y};
}

double longestStraightEdge(const QList<Point2D>& points) {
    double longest = 0.0;
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i)
        longest = std::max(longest, shapeDistance(points[i], points[(i + 1) % n]));
    return longest;
}

// The edge index of a bump-out's "edge_<i>" reference, else its original edge index.
qint64 bumpoutEdgeIndex(const Bumpout& b) {
    const QStringView prefix = u"edge_";
    QString rest = b.edgeId;
    const qsizetype at = rest.indexOf(prefix);
    if (at >= 0)
        rest.remove(at, prefix.size());
    return parseIntegerText(rest).value_or(b.originalEdgeIndex);
}

}  // namespace

// ---- measurements -----------------------------------------------------------------------

std::optional<EdgeArc> CountertopShape::arcForEdge(qint64 edgeIndex) const {
    const QString index = QString::number(edgeIndex);
    const QString bare = QStringLiteral("edge_") + index;
    const QString legacy = id + QStringLiteral("_edge_") + index;
    const QString current = id + QLatin1Char('_') + index;
    for (const EdgeArc& arc : edgeArcs) {
        if (arc.edgeId == bare || arc.edgeId == legacy || arc.edgeId == current)
            return arc;
    }
    return std::nullopt;
}

QList<Point2D> CountertopShape::arcAwareOutline() const {
    if (edgeArcs.isEmpty() || points.size() < 3)
        return points;
    QList<Point2D> out;
    out.reserve(points.size() * 2);
    for (qsizetype i = 0; i < points.size(); ++i) {
        out.append(points[i]);
        if (const auto arc = arcForEdge(i)) {
            for (int j = 1; j < kArcSamples; ++j)
                out.append(bezierPoint(*arc, static_cast<double>(j) / kArcSamples));
        }
    }
    return out;
}

double CountertopShape::area() const {
    if (type == ShapeType::ellipse && ellipseRadiusX && ellipseRadiusY)
        return *ellipseRadiusX * kShapePi * *ellipseRadiusY;
    if (points.size() < 3)
        return 0.0;
    return std::abs(shoelaceSum(arcAwareOutline())) / 2.0;
}

double CountertopShape::signedArea() const {
    if (points.size() < 3)
        return 0.0;
    return shoelaceSum(points) / 2.0;
}

double CountertopShape::perimeter() const {
    if (type == ShapeType::ellipse && ellipseRadiusX && ellipseRadiusY)
        return ellipsePerimeter();
    if (points.size() < 2)
        return 0.0;
    double sum = 0.0;
    for (qsizetype i = 0; i < points.size(); ++i)
        sum += shapeDistance(points[i], points[(i + 1) % points.size()]);
    return sum;
}

double CountertopShape::ellipsePerimeter() const {
    if (type != ShapeType::ellipse)
        return 0.0;
    const double a = ellipseRadiusX.value_or(0.0);
    const double b = ellipseRadiusY.value_or(0.0);
    // Two zero radii would make the ratio 0 / 0: such an ellipse has no length.
    if (a + b == 0.0)
        return 0.0;
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    return kShapePi * (a + b) * (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h)));
}

qint64 CountertopShape::integratedStartOf(const Bumpout& bumpout) const {
    const qint64 k = bumpout.insertedPointCount;
    const qint64 n = points.size();
    if (bumpout.insertStartIndex < 0 || k <= 0 || n <= k + 1)
        return -1;
    const auto fits = [&](qint64 s) {
        const Point2D& p = points[shapeWrap(s - 1, n)];
        const Point2D& q = points[shapeWrap(s + k, n)];
        const double length = shapeDistance(p, q);
        if (length + kShapeTolerance < bumpout.width)
            return false;
        bool reachesDepth = false;
        for (qint64 j = 0; j < k; ++j) {
            const Point2D& r = points[shapeWrap(s + j, n)];
            const double d = std::abs((r.x - p.x) * (q.y - p.y) - (r.y - p.y) * (q.x - p.x)) / length;
            if (d > bumpout.depth + kShapeTolerance)
                return false;
            if (std::abs(d - bumpout.depth) <= kShapeTolerance)
                reachesDepth = true;
        }
        return reachesDepth;
    };
    if (bumpout.insertStartIndex + k <= n && fits(bumpout.insertStartIndex))
        return bumpout.insertStartIndex;
    for (qint64 s = 1; s + k < n; ++s) {
        if (fits(s))
            return s;
    }
    return -1;
}

double CountertopShape::effectiveArea() const {
    double total = area();
    const qint64 n = points.size();
    for (const Bumpout& b : bumpouts) {
        switch (b.type) {
            case BumpoutType::curve:
            case BumpoutType::notch:
                total += b.width * b.depth;
                break;
            case BumpoutType::extension: {
                const qint64 s = integratedStartOf(b);
                if (s < 0)
                    break;
                const double base =
                    shapeDistance(points[shapeWrap(s + b.insertedPointCount, n)], points[shapeWrap(s - 1, n)]);
                if (base - b.width > 0.0)
                    total += (base - b.width) * b.depth;
                break;
            }
        }
    }
    return total;
}

QList<Point2D> CountertopShape::pointsWithoutBumpouts() const {
    QList<const Bumpout*> merged;
    for (const Bumpout& b : bumpouts) {
        if (b.insertStartIndex >= 0 && b.insertedPointCount >= 1)
            merged.append(&b);
    }
    if (merged.isEmpty())
        return points;
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Bumpout* a, const Bumpout* b) { return a->insertStartIndex > b->insertStartIndex; });
    QList<Point2D> out = points;
    for (const Bumpout* b : merged) {
        const qint64 s = integratedStartOf(*b);
        if (s < 0)
            continue;
        const qint64 end = std::min<qint64>(s + b->insertedPointCount, out.size());
        if (s < end)
            out.remove(static_cast<qsizetype>(s), static_cast<qsizetype>(end - s));
    }
    return out;
}

double CountertopShape::arcBumpOutStripWaste() const {
    double total = 0.0;
    const qint64 n = points.size();
    for (const Bumpout& b : bumpouts) {
        if (b.type != BumpoutType::curve || !(b.depth > 0.0))
            continue;
        const qint64 e = bumpoutEdgeIndex(b);
        if (e < 0 || e >= n)
            continue;
        const double length = shapeDistance(points[e], points[shapeWrap(e + 1, n)]);
        if (length > b.width)
            total += (length - b.width) * b.depth;
    }
    return total;
}

double CountertopShape::cutRectangleArea() const {
    if (type == ShapeType::ellipse && ellipseRadiusX && ellipseRadiusY)
        return 4.0 * *ellipseRadiusX * *ellipseRadiusY;
    return effectiveArea() + offcutWasteOf(pointsWithoutBumpouts()) + arcBumpOutStripWaste();
}

double CountertopShape::billableArea(bool chargeOffcutWaste, double minWidth) const {
    const double base = chargeOffcutWaste ? cutRectangleArea() : effectiveArea();
    if (!(minWidth > 0.0) || !(base > 0.0) || points.size() < 3)
        return base;
    const double longest = longestStraightEdge(points);
    if (longest > 0.0 && base / longest < minWidth)
        return longest * minWidth;
    return base;
}

ShapeBounds CountertopShape::boundingBox() const {
    if (points.isEmpty())
        return ShapeBounds{};
    const QList<Point2D> outline = arcAwareOutline();
    ShapeBounds box{outline.first().x, outline.first().y, outline.first().x, outline.first().y};
    for (const Point2D& p : outline) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

Point2D CountertopShape::center() const {
    const ShapeBounds box = boundingBox();
    return Point2D{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
}

double CountertopShape::pricingArea() const {
    const ShapeBounds box = boundingBox();
    return box.width() * box.height();
}

std::optional<EllipseGeometry> CountertopShape::ellipseGeometry() const {
    if (type != ShapeType::ellipse || points.isEmpty())
        return std::nullopt;
    const ShapeBounds box = boundingBox();
    return EllipseGeometry{center(), box.width() / 2.0, box.height() / 2.0};
}

QList<Point2D> CountertopShape::ellipsePoints() const {
    if (type != ShapeType::ellipse)
        return points;
    const qint64 count = ellipseSegments > 0 ? ellipseSegments : 32;
    const double rx = ellipseRadiusX.value_or(0.0);
    const double ry = ellipseRadiusY.value_or(0.0);
    const Point2D c = ellipseCenter.value_or(Point2D{});
    QList<Point2D> out;
    out.reserve(static_cast<qsizetype>(count));
    for (qint64 i = 0; i < count; ++i) {
        const double theta = static_cast<double>(i) * kShapeTwoPi / static_cast<double>(count);
        out.append(Point2D{c.x + rx * std::cos(theta), c.y + ry * std::sin(theta)});
    }
    return out;
}

bool CountertopShape::containsPoint(double x, double y) const {
    const qsizetype n = points.size();
    if (n < 3)
        return false;
    bool inside = false;
    for (qsizetype i = 0; i < n; ++i) {
        const Point2D& p = points[i];
        const Point2D& q = points[(i + 1) % n];
        const bool crosses = (p.y <= y && y < q.y) || (q.y <= y && y < p.y);
        if (crosses && x < p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x))
            inside = !inside;
    }
    return inside;
}

bool CountertopShape::isInternalCorner(qint64 vertexIndex) const {
    const qint64 n = points.size();
    if (n < 3 || vertexIndex < 0 || vertexIndex >= n)
        return false;
    const Point2D& p = points[shapeWrap(vertexIndex - 1, n)];
    const Point2D& c = points[vertexIndex];
    const Point2D& nx = points[shapeWrap(vertexIndex + 1, n)];
    const double cross = (c.x - p.x) * (nx.y - c.y) - (c.y - p.y) * (nx.x - c.x);
    return signedArea() > 0.0 ? cross < 0.0 : cross > 0.0;
}

bool CountertopShape::canResumeSnake() const {
    return snakeCenterline.size() >= 2 && snakeArmWidth.has_value();
}

// ---- corner rules -----------------------------------------------------------------------

QList<CornerConfig> CountertopShape::effectiveVertexCorners() const {
    if (!vertexCorners.isEmpty() && vertexCorners.size() == points.size())
        return vertexCorners;
    if (type == ShapeType::rectangle && points.size() == 4)
        return {corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft};
    return QList<CornerConfig>(points.size(), CornerConfig{});
}

CornerConfig CountertopShape::getCornerConfig(qint64 vertexIndex) const {
    if (!vertexCorners.isEmpty() && vertexIndex >= 0 && vertexIndex < vertexCorners.size())
        return vertexCorners[vertexIndex];
    if (type != ShapeType::rectangle || points.size() != 4)
        return CornerConfig{};
    switch (vertexIndex) {
        case 0:
            return corners.topLeft;
        case 1:
            return corners.topRight;
        case 2:
            return corners.bottomRight;
        case 3:
            return corners.bottomLeft;
        default:
            return CornerConfig{};
    }
}

bool CountertopShape::hasNonSharpCorners() const {
    if (!vertexCorners.isEmpty() && vertexCorners.size() == points.size()) {
        return std::any_of(vertexCorners.cbegin(), vertexCorners.cend(),
                           [](const CornerConfig& c) { return c.type != CornerType::sharp; });
    }
    if (type == ShapeType::rectangle && points.size() == 4)
        return !corners.allSharp();
    return false;
}

}  // namespace calvora
