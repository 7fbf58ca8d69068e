#include "data/models/drawing/offcut_waste.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace calvora {

namespace {

using OffcutPolygon = std::vector<Point2D>;

constexpr double kOffcutEps = 1e-6;
constexpr double kOffcutEdgeSlack = 1e-9;
constexpr double kOffcutReflexTurn = -0.02;
constexpr double kOffcutRightAngleTolerance = 3.0;
constexpr double kOffcutMinBisectorCos = 0.5;
constexpr int kOffcutMaxDepth = 8;
constexpr double kOffcutPi = 3.14159265358979323846;

std::size_t offcutWrap(std::ptrdiff_t i, std::size_t n) {
    const auto m = static_cast<std::ptrdiff_t>(n);
    return static_cast<std::size_t>(((i % m) + m) % m);
}

OffcutPolygon offcutDedupe(const QList<Point2D>& points) {
    OffcutPolygon out;
    out.reserve(static_cast<std::size_t>(points.size()));
    for (const Point2D& p : points) {
        if (!out.empty() && std::abs(p.x - out.back().x) < kOffcutEps && std::abs(p.y - out.back().y) < kOffcutEps)
            continue;
        out.push_back(p);
    }
    if (out.size() > 1 && std::abs(out.back().x - out.front().x) < kOffcutEps &&
        std::abs(out.back().y - out.front().y) < kOffcutEps)
        out.pop_back();
    return out;
}

double offcutSignedArea(const OffcutPolygon& poly) {
    double sum = 0.0;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point2D& a = poly[i];
        const Point2D& b = poly[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2.0;
}

bool offcutIsReflex(const OffcutPolygon& poly, std::size_t i, double orientation) {
    const std::size_t n = poly.size();
    const Point2D& a = poly[offcutWrap(static_cast<std::ptrdiff_t>(i) - 1, n)];
    const Point2D& b = poly[i];
    const Point2D& c = poly[(i + 1) % n];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double fx = c.x - b.x, fy = c.y - b.y;
    const double lengths = std::hypot(ex, ey) * std::hypot(fx, fy);
    if (lengths < kOffcutEps)
        return false;
    return (ex * fy - ey * fx) / lengths * orientation < kOffcutReflexTurn;
}

double offcutMinRectArea(const OffcutPolygon& poly) {
    const std::size_t n = poly.size();
    std::optional<double> best;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2D& a = poly[i];
        const Point2D& b = poly[(i + 1) % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < kOffcutEps)
            continue;
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        double minS = std::numeric_limits<double>::infinity(), maxS = -minS;
        double minT = minS, maxT = -minS;
        for (const Point2D& p : poly) {
            const double s = p.x * ux + p.y * uy;
            const double t = -p.x * uy + p.y * ux;
            minS = std::min(minS, s);
            maxS = std::max(maxS, s);
            minT = std::min(minT, t);
            maxT = std::max(maxT, t);
        }
        const double area = (maxS - minS) * (maxT - minT);
        if (!best || area < *best)
            best = area;
    }
    return best.value_or(0.0);
}

OffcutPolygon offcutRingSlice(const OffcutPolygon& poly, std::size_t from, std::size_t to) {
    OffcutPolygon out;
    const std::size_t n = poly.size();
    for (std::size_t i = from;; i = (i + 1) % n) {
        out.push_back(poly[i]);
        if (i == to)
            break;
    }
    return out;
}

struct OffcutRayHit {
    std::size_t edge = 0;
    Point2D point;
};

std::optional<OffcutRayHit> offcutRayHit(const OffcutPolygon& poly, std::size_t i, double dx, double dy) {
    if (std::abs(dx) < kOffcutEps && std::abs(dy) < kOffcutEps)
        return std::nullopt;
    const std::size_t n = poly.size();
    const Point2D origin = poly[i];
    const std::size_t before = offcutWrap(static_cast<std::ptrdiff_t>(i) - 1, n);
    std::optional<OffcutRayHit> best;
    double bestT = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k == i || k == before)
            continue;  // the two edges that touch the ray's origin
        const Point2D& s = poly[k];
        const Point2D& next = poly[(k + 1) % n];
        const double ex = next.x - s.x, ey = next.y - s.y;
        const double denominator = dx * ey - dy * ex;
        if (std::abs(denominator) < kOffcutEps)
            continue;
        const double t = (ey * (s.x - origin.x) - ex * (s.y - origin.y)) / denominator;
        const double q = ((s.x - origin.x) * dy - (s.y - origin.y) * dx) / denominator;
        if (t > kOffcutEps && q >= -kOffcutEdgeSlack && q <= 1.0 + kOffcutEdgeSlack) {
            if (!best || t < bestT) {
                bestT = t;
                best = OffcutRayHit{k, Point2D{origin.x + dx * t, origin.y + dy * t}};
            }
        }
    }
    return best;
}

Point2D offcutUnit(double x, double y) {
    const double length = std::hypot(x, y);
    if (length < kOffcutEps)
        return Point2D{};
    return Point2D{x / length, y / length};
}

std::vector<std::pair<OffcutPolygon, OffcutPolygon>> offcutCandidateCuts(const OffcutPolygon& poly, std::size_t i) {
    const std::size_t n = poly.size();
    const std::size_t ia = offcutWrap(static_cast<std::ptrdiff_t>(i) - 1, n);
    const std::size_t ic = (i + 1) % n;
    const Point2D& p = poly[i];
    const Point2D& a = poly[ia];
    const Point2D& c = poly[ic];
    const Point2D u = offcutUnit(a.x - p.x, a.y - p.y);
    const Point2D v = offcutUnit(c.x - p.x, c.y - p.y);
    const double cosine = std::clamp(u.x * v.x + u.y * v.y, -1.0, 1.0);
    const double deviation = std::abs(std::acos(cosine) * 180.0 / kOffcutPi - 90.0);

    std::vector<std::pair<OffcutPolygon, OffcutPolygon>> cuts;
    if (deviation > kOffcutRightAngleTolerance) {
        const Point2D w = offcutUnit(-(u.x + v.x), -(u.y + v.y));
        std::optional<std::size_t> bestVertex;
        double bestDot = kOffcutMinBisectorCos;
        for (std::size_t k = 0; k < n; ++k) {
            if (k == i || k == ia || k == ic)
                continue;
            const Point2D d = offcutUnit(poly[k].x - p.x, poly[k].y - p.y);
            const double dot = d.x * w.x + d.y * w.y;
            if (dot > bestDot) {  // strictly greater: the lower index wins a tie
                bestDot = dot;
                bestVertex = k;
            }
        }
        if (bestVertex) {
            cuts.emplace_back(offcutRingSlice(poly, i, *bestVertex), offcutRingSlice(poly, *bestVertex, i));
            return cuts;
        }
    }
    const Point2D directions[2] = {{p.x - a.x, p.y - a.y}, {p.x - c.x, p.y - c.y}};
    for (const Point2D& d : directions) {
        const auto hit = offcutRayHit(poly, i, d.x, d.y);
        if (!hit)
            continue;
        OffcutPolygon withHit = poly;
        withHit.insert(withHit.begin() + static_cast<std::ptrdiff_t>(hit->edge + 1), hit->point);
        const std::size_t hitIndex = hit->edge + 1;
        const std::size_t pIndex = i < hitIndex ? i : i + 1;
        cuts.emplace_back(offcutRingSlice(withHit, pIndex, hitIndex), offcutRingSlice(withHit, hitIndex, pIndex));
    }
    return cuts;
}

double offcutWaste(const OffcutPolygon& poly, int depth) {
    if (poly.size() < 3)
        return 0.0;
    const double signedArea = offcutSignedArea(poly);
    if (std::abs(signedArea) < kOffcutEps)
        return 0.0;
    const double orientation = signedArea >= 0.0 ? 1.0 : -1.0;
    const auto rectangleWaste = [&] { return std::max(0.0, offcutMinRectArea(poly) - std::abs(signedArea)); };
    std::optional<std::size_t> reflex;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        if (offcutIsReflex(poly, i, orientation)) {
            reflex = i;
            break;
        }
    }
    if (!reflex || depth >= kOffcutMaxDepth)
        return rectangleWaste();
    const auto cuts = offcutCandidateCuts(poly, *reflex);
    if (cuts.empty())
        return rectangleWaste();
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [first, second] : cuts)
        best = std::min(best, offcutWaste(first, depth + 1) + offcutWaste(second, depth + 1));
    return best;
}

}  // namespace

double offcutWasteOf(const QList<Point2D>& points) {
    const OffcutPolygon poly = offcutDedupe(points);
    if (poly.size() < 3)
        return 0.0;
    return offcutWaste(poly, 0);
}

}  // namespace calvora
