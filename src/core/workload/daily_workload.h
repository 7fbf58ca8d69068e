#pragma once

// Square feet of stone per day: how much templating and installation falls on one day,
// how many stops the crews make and how many jobs cannot be measured yet.
//
// The functions are pure. They read the few fields of scheduled activities that matter
// here through the small view structs below, which callers fill from their activity and
// project records.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace calvora {

// One area of a project's latest drawing.
struct WorkloadDrawingArea {
    std::optional<QString> id;
    double totalAreaSqft = 0.0;
};

// The summary of a project's latest countertop drawing.
struct WorkloadDrawing {
    std::optional<double> totalAreaSqft;
    QList<WorkloadDrawingArea> areas;
};

// The fields of one scheduled activity that the workload reads.
struct WorkloadActivity {
    QString id;
    bool cancelled = false;
    // The company's custom type key when set, else the built-in type's name.
    QString typeKey;
    std::optional<QString> phaseId;
    std::optional<double> phaseSqft;
    std::optional<QString> projectId;
    std::optional<double> projectSqft;
    // Empty: the activity covers the whole job.
    QStringList areaIds;
    // Whether the activity's type tracks crew time (a stop).
    bool typeTracksTime = false;
    // The latest countertop drawing of the activity's project; none without a project or
    // when the project has no drawing.
    std::optional<WorkloadDrawing> drawing;
};

// One activity type's share of a day.
struct WorkloadBucket {
    double sqft = 0.0;
    int activityCount = 0;
    // Activities of the bucket whose square feet are not positive.
    int unmeasuredCount = 0;

    friend bool operator==(const WorkloadBucket&, const WorkloadBucket&) = default;
};

// The workload of one day.
class DailyWorkload {
public:
    using Entry = std::pair<QString, WorkloadBucket>;

    DailyWorkload() = default;
    DailyWorkload(QList<Entry> buckets, int stops, double totalSqft);

    // Type key to bucket, in order of first appearance.
    const QList<Entry>& buckets() const { return buckets_; }
    int stops() const { return stops_; }
    // Square feet of the day's distinct jobs, each job counted once.
    double totalSqft() const { return totalSqft_; }

    // The sum of the buckets' unmeasured counts.
    int unmeasured() const;
    // Largest square feet first; equal square feet by type key, ascending by code unit.
    QList<Entry> sortedByType() const;
    // That bucket's square feet, 0 when there is no such bucket.
    double sqftFor(const QString& typeKey) const;

private:
    QList<Entry> buckets_;
    int stops_ = 0;
    double totalSqft_ = 0.0;
};

// Activity type key to the built-in type names it counts as.
using CountsAsMap = QHash<QString, QStringList>;

// The day's summary of `activities`; cancelled activities are left out.
DailyWorkload computeDailyWorkload(const QList<WorkloadActivity>& activities, const CountsAsMap& countsAs);

// The square feet of one activity, 0 when nothing is known.
double activitySqft(const WorkloadActivity& activity);

// The square feet of one project's activities on one day.
double projectDaySqft(const QList<WorkloadActivity>& activities);

}  // namespace calvora
