#include "data/models/drawing/backsplash.h"

#include "data/models/drawing/drawing_record_io.h"

#include <algorithm>
#include <stdexcept>

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(BacksplashStep)
CALVORA_DEFINE_RECORD_JSON(Backsplash)

namespace {

constexpr double kRunEpsilon = 1e-6;

}  // namespace

QList<HeightRun> Backsplash::heightRuns(double edgeLength) const {
    if (steps.isEmpty())
        return {HeightRun{0.0, height, edgeLength}};
    if (edgeLength < 0.0)
        throw std::invalid_argument("a backsplash edge length must not be negative");

    QList<double> breakpoints{0.0, edgeLength};
    for (const BacksplashStep& step : steps) {
        breakpoints.append(std::clamp(step.offset, 0.0, edgeLength));
        breakpoints.append(std::clamp(step.offset + step.width, 0.0, edgeLength));
    }
    std::sort(breakpoints.begin(), breakpoints.end());
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());

    QList<HeightRun> runs;
    for (qsizetype i = 0; i + 1 < breakpoints.size(); ++i) {
        const double s = breakpoints[i];
        const double e = breakpoints[i + 1];
        if (e - s < kRunEpsilon)
            continue;
        const double m = (s + e) / 2.0;
        double extra = 0.0;
        for (const BacksplashStep& step : steps) {
            if (step.offset < m && m < step.offset + step.width)
                extra = std::max(extra, step.extraHeight);
        }
        const double h = height + extra;
        if (!runs.isEmpty() && std::abs(runs.last().h - h) < kRunEpsilon)
            runs.last() = HeightRun{runs.last().from, h, e};
        else
            runs.append(HeightRun{s, h, e});
    }
    return runs;
}

QList<Point2D> Backsplash::profile(double edgeLength) const {
    const QList<HeightRun> runs = heightRuns(edgeLength);
    QList<Point2D> out{{0.0, 0.0}, {edgeLength, 0.0}};
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        out.append(Point2D{it->to, it->h});
        out.append(Point2D{it->from, it->h});
    }
    return out;
}

double Backsplash::maxHeight() const {
    double highest = height;
    for (const BacksplashStep& step : steps)
        highest = std::max(highest, height + std::max(0.0, step.extraHeight));
    return highest;
}

double Backsplash::areaSqIn(double edgeLength) const {
    double area = 0.0;
    for (const HeightRun& run : heightRuns(edgeLength))
        area += (run.to - run.from) * run.h;
    return area;
}

QList<Point2D> Backsplash::cutProfile(double edgeLength) const {
    const double top = maxHeight();
    QList<Point2D> out = profile(edgeLength);
    for (Point2D& p : out)
        p.y = top - p.y;
    return out;
}

CountertopShape Backsplash::toVirtualShape(double edgeLength) const {
    return accessoryVirtualShape(id, cutProfile(edgeLength), QStringLiteral("Backsplash"), seams);
}

CountertopShape accessoryVirtualShape(const QString& id, QList<Point2D> outline, const QString& label,
                                      const QList<Seam>& seams) {
    CountertopShape shape;
    shape.id = id;
    shape.type = ShapeType::rectangle;
    shape.points = std::move(outline);
    shape.label = label;
    shape.seams = seams;
    return shape;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(BacksplashStep)
CALVORA_DEFINE_RECORD_FUNCTIONS(Backsplash)

}  // namespace calvora
