#include "core/workload/daily_workload.h"

#include <QSet>

#include <algorithm>

namespace calvora {

namespace {

bool isPositiveSqft(const std::optional<double>& value) {
    return value.has_value() && *value > 0.0;
}

double drawingSqft(const WorkloadDrawing& drawing) {
    if (isPositiveSqft(drawing.totalAreaSqft))
        return *drawing.totalAreaSqft;
    double sum = 0.0;
    for (const WorkloadDrawingArea& area : drawing.areas)
        sum += area.totalAreaSqft;
    return sum;
}

// The square feet of the drawing's areas whose id is in `ids`; none when no area matched.
template <typename Ids>
std::optional<double> matchedAreaSqft(const WorkloadDrawing& drawing, const Ids& ids) {
    double sum = 0.0;
    bool matched = false;
    for (const WorkloadDrawingArea& area : drawing.areas) {
        if (area.id.has_value() && ids.contains(*area.id)) {
            sum += area.totalAreaSqft;
            matched = true;
        }
    }
    return matched ? std::optional<double>(sum) : std::nullopt;
}

// Job groups keep the kinds of identifiers apart, so that a project and an activity that
// happen to share an id are never taken for one job.
QString jobGroupKey(const WorkloadActivity& activity) {
    if (isPositiveSqft(activity.phaseSqft) && activity.phaseId.has_value())
        return QStringLiteral("phase:") + *activity.phaseId;
    if (activity.projectId.has_value())
        return QStringLiteral("project:") + *activity.projectId;
    return QStringLiteral("activity:") + activity.id;
}

QString bucketKey(const QString& typeKey, const CountsAsMap& countsAs) {
    const auto found = countsAs.constFind(typeKey);
    if (found == countsAs.constEnd())
        return typeKey;
    for (const QLatin1String builtIn : {QLatin1String("template"), QLatin1String("install")}) {
        if (found->contains(builtIn))
            return builtIn;
    }
    return typeKey;
}

}  // namespace

DailyWorkload::DailyWorkload(QList<Entry> buckets, int stops, double totalSqft)
    : buckets_(std::move(buckets)), stops_(stops), totalSqft_(totalSqft) {
}

int DailyWorkload::unmeasured() const {
    int sum = 0;
    for (const Entry& entry : buckets_)
        sum += entry.second.unmeasuredCount;
    return sum;
}

QList<DailyWorkload::Entry> DailyWorkload::sortedByType() const {
    QList<Entry> sorted = buckets_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.second.sqft != b.second.sqft)
            return a.second.sqft > b.second.sqft;
        return a.first < b.first;
    });
    return sorted;
}

double DailyWorkload::sqftFor(const QString& typeKey) const {
    for (const Entry& entry : buckets_) {
        if (entry.first == typeKey)
            return entry.second.sqft;
    }
    return 0.0;
}

double activitySqft(const WorkloadActivity& activity) {
    if (isPositiveSqft(activity.phaseSqft))
        return *activity.phaseSqft;
    if (!activity.drawing.has_value())
        return isPositiveSqft(activity.projectSqft) ? *activity.projectSqft : 0.0;
    const WorkloadDrawing& drawing = *activity.drawing;
    if (!activity.areaIds.isEmpty()) {
        if (const auto sum = matchedAreaSqft(drawing, activity.areaIds))
            return *sum;
    }
    if (isPositiveSqft(activity.projectSqft))
        return *activity.projectSqft;
    return drawingSqft(drawing);
}

double projectDaySqft(const QList<WorkloadActivity>& activities) {
    if (activities.isEmpty())
        return 0.0;

    const WorkloadDrawing* drawing = nullptr;
    bool wholeJob = false;
    const std::optional<double>* firstProjectSqft = nullptr;
    for (const WorkloadActivity& activity : activities) {
        if (drawing == nullptr && activity.drawing.has_value())
            drawing = &*activity.drawing;
        if (activity.areaIds.isEmpty())
            wholeJob = true;
        if (firstProjectSqft == nullptr && isPositiveSqft(activity.projectSqft))
            firstProjectSqft = &activity.projectSqft;
    }

    if (wholeJob && firstProjectSqft != nullptr)
        return **firstProjectSqft;
    if (drawing == nullptr)
        return 0.0;
    if (wholeJob)
        return drawingSqft(*drawing);

    QSet<QString> covered;
    for (const WorkloadActivity& activity : activities) {
        for (const QString& id : activity.areaIds)
            covered.insert(id);
    }
    if (const auto sum = matchedAreaSqft(*drawing, covered))
        return *sum;
    return drawingSqft(*drawing);
}

DailyWorkload computeDailyWorkload(const QList<WorkloadActivity>& activities, const CountsAsMap& countsAs) {
    QList<DailyWorkload::Entry> buckets;
    QHash<QString, qsizetype> bucketIndex;
    QList<std::pair<QString, QList<WorkloadActivity>>> groups;
    QHash<QString, qsizetype> groupIndex;
    int stops = 0;

    for (const WorkloadActivity& activity : activities) {
        if (activity.cancelled)
            continue;

        // Repairs go back to finished jobs: they take crew time but no new stone.
        if (activity.typeKey != QLatin1String("repair")) {
            const QString key = jobGroupKey(activity);
            auto found = groupIndex.constFind(key);
            if (found == groupIndex.constEnd()) {
                found = groupIndex.insert(key, groups.size());
                groups.append({key, {}});
            }
            groups[*found].second.append(activity);
        }

        const QString key = bucketKey(activity.typeKey, countsAs);
        auto found = bucketIndex.constFind(key);
        if (found == bucketIndex.constEnd()) {
            found = bucketIndex.insert(key, buckets.size());
            buckets.append({key, WorkloadBucket{}});
        }
        WorkloadBucket& bucket = buckets[*found].second;
        const double sqft = activitySqft(activity);
        bucket.sqft += sqft;
        bucket.activityCount += 1;
        if (!(sqft > 0.0))
            bucket.unmeasuredCount += 1;

        if (activity.typeTracksTime)
            stops += 1;
    }

    double total = 0.0;
    for (const auto& [key, members] : groups) {
        if (key.startsWith(QLatin1String("phase:")))
            total += activitySqft(members.first());
        else
            total += projectDaySqft(members);
    }
    return DailyWorkload(std::move(buckets), stops, total);
}

}  // namespace calvora
