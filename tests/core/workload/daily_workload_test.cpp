#include "core/workload/daily_workload.h"

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

WorkloadDrawing kitchenDrawing(std::optional<double> total = std::nullopt) {
    // Areas A (30), B (20) and C (0); the drawing's own total is absent unless given.
    return WorkloadDrawing{total,
                           {{QStringLiteral("A"), 30.0}, {QStringLiteral("B"), 20.0}, {QStringLiteral("C"), 0.0}}};
}

WorkloadActivity activity(QString id, QString type) {
    WorkloadActivity a;
    a.id = std::move(id);
    a.typeKey = std::move(type);
    return a;
}

struct SqftCase {
    const char* name;
    WorkloadActivity activity;
    double expected;
};

TEST(ActivitySqft, FirstRuleThatAppliesWins) {
    std::vector<SqftCase> cases;
    {
        auto a = activity("1", "template");
        a.phaseSqft = 120;
        a.phaseId = QStringLiteral("p1");
        a.projectSqft = 80;
        a.drawing = kitchenDrawing(55);
        cases.push_back({"phase square feet first", a, 120});
    }
    {
        auto a = activity("2", "template");
        a.phaseSqft = 0;
        a.projectSqft = 80;
        cases.push_back({"no drawing: project square feet", a, 80});
    }
    {
        auto a = activity("3", "template");
        a.projectSqft = -5;
        cases.push_back({"no drawing, project square feet not positive", a, 0});
    }
    {
        auto a = activity("4", "template");
        cases.push_back({"nothing known", a, 0});
    }
    {
        auto a = activity("5", "install");
        a.drawing = kitchenDrawing(55);
        a.projectSqft = 80;
        a.areaIds = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Z")};
        cases.push_back({"covered areas add up", a, 50});
    }
    {
        auto a = activity("6", "install");
        a.drawing = kitchenDrawing(55);
        a.projectSqft = 80;
        a.areaIds = {QStringLiteral("C")};
        cases.push_back({"a matched area of 0 counts 0", a, 0});
    }
    {
        auto a = activity("7", "install");
        a.drawing = kitchenDrawing(55);
        a.projectSqft = 80;
        a.areaIds = {QStringLiteral("Z")};
        cases.push_back({"no area matched: project square feet", a, 80});
    }
    {
        auto a = activity("8", "install");
        a.drawing = kitchenDrawing(55);
        a.areaIds = {QStringLiteral("Z")};
        cases.push_back({"no area matched, no project square feet: drawing total", a, 55});
    }
    {
        auto a = activity("9", "install");
        a.drawing = kitchenDrawing(0);
        cases.push_back({"drawing total not positive: sum of its areas", a, 50});
    }
    {
        auto a = activity("10", "install");
        a.drawing = kitchenDrawing(std::nullopt);
        a.projectSqft = 0;
        cases.push_back({"whole job, drawing without total", a, 50});
    }
    for (const SqftCase& c : cases)
        EXPECT_DOUBLE_EQ(activitySqft(c.activity), c.expected) << c.name;
}

TEST(ProjectDaySqft, CoversEachAreaOnceAndPrefersTheProjectFigureForTheWholeJob) {
    EXPECT_DOUBLE_EQ(projectDaySqft({}), 0);

    auto kitchenAB = activity("1", "template");
    kitchenAB.drawing = kitchenDrawing(55);
    kitchenAB.projectSqft = 80;
    kitchenAB.areaIds = {QStringLiteral("A"), QStringLiteral("B")};
    auto kitchenB = kitchenAB;
    kitchenB.id = QStringLiteral("2");
    kitchenB.areaIds = {QStringLiteral("B")};
    EXPECT_DOUBLE_EQ(projectDaySqft({kitchenAB, kitchenB}), 50) << "A and B once each";

    kitchenB.projectSqft.reset();
    auto whole = activity("3", "install");
    whole.drawing = kitchenDrawing(55);
    auto withFigure = whole;
    withFigure.projectSqft = 90;
    auto laterFigure = whole;
    laterFigure.projectSqft = 70;
    EXPECT_DOUBLE_EQ(projectDaySqft({kitchenB, withFigure, laterFigure}), 90) << "first positive project figure";
    EXPECT_DOUBLE_EQ(projectDaySqft({kitchenB, whole}), 55) << "whole job, no figure: drawing total";

    // The drawing comes from the first activity that has one.
    auto noDrawing = activity("4", "install");
    noDrawing.areaIds = {QStringLiteral("A")};
    auto otherDrawing = noDrawing;
    otherDrawing.drawing = WorkloadDrawing{std::nullopt, {{QStringLiteral("A"), 7.0}}};
    EXPECT_DOUBLE_EQ(projectDaySqft({noDrawing, otherDrawing, kitchenAB}), 7);

    // All activities cover areas and none has a drawing: nothing, whatever the project says.
    auto areasOnly = activity("5", "template");
    areasOnly.projectSqft = 80;
    areasOnly.areaIds = {QStringLiteral("A")};
    EXPECT_DOUBLE_EQ(projectDaySqft({areasOnly}), 0);

    // Areas that match nothing: the drawing's square feet.
    auto unknownAreas = kitchenAB;
    unknownAreas.areaIds = {QStringLiteral("Q")};
    EXPECT_DOUBLE_EQ(projectDaySqft({unknownAreas}), 55);
}

TEST(DailyWorkload, EmptyAndCancelledDaysAreEmpty) {
    const DailyWorkload empty = computeDailyWorkload({}, {});
    EXPECT_TRUE(empty.buckets().isEmpty());
    EXPECT_EQ(empty.stops(), 0);
    EXPECT_DOUBLE_EQ(empty.totalSqft(), 0);
    EXPECT_EQ(empty.unmeasured(), 0);

    auto cancelled = activity("1", "install");
    cancelled.cancelled = true;
    cancelled.typeTracksTime = true;
    cancelled.projectSqft = 40;
    const DailyWorkload day = computeDailyWorkload({cancelled, cancelled}, {});
    EXPECT_TRUE(day.buckets().isEmpty());
    EXPECT_EQ(day.stops(), 0);
    EXPECT_DOUBLE_EQ(day.totalSqft(), 0);
}

TEST(DailyWorkload, BucketsStopsAndTotalsOfAMixedDay) {
    // Project P1: templating of areas A+B and of area B; P2: a whole-job install with a
    // figure; a repair on P2 that takes a stop; a phase job on P1; a custom type counted as
    // templating; one without any square feet.
    auto templAB = activity("1", "template");
    templAB.projectId = QStringLiteral("P1");
    templAB.drawing = kitchenDrawing(55);
    templAB.areaIds = {QStringLiteral("A"), QStringLiteral("B")};
    templAB.typeTracksTime = true;
    auto templB = templAB;
    templB.id = QStringLiteral("2");
    templB.areaIds = {QStringLiteral("B")};

    auto install = activity("3", "install");
    install.projectId = QStringLiteral("P2");
    install.projectSqft = 100;
    install.typeTracksTime = true;

    auto repair = activity("4", "repair");
    repair.projectId = QStringLiteral("P3");
    repair.projectSqft = 500;
    repair.typeTracksTime = true;

    auto phase = activity("5", "install");
    phase.projectId = QStringLiteral("P1");
    phase.phaseId = QStringLiteral("ph9");
    phase.phaseSqft = 120;
    phase.drawing = kitchenDrawing(55);

    auto measure = activity("6", "measure_custom");
    measure.projectId = QStringLiteral("P4");
    measure.projectSqft = 10;

    auto unmeasured = activity("7", "delivery_custom");
    unmeasured.projectId = QStringLiteral("P5");

    const CountsAsMap countsAs{
        {QStringLiteral("measure_custom"), {QStringLiteral("install"), QStringLiteral("template")}},
        {QStringLiteral("delivery_custom"), {QStringLiteral("delivery")}},
    };
    const DailyWorkload day =
        computeDailyWorkload({templAB, templB, install, repair, phase, measure, unmeasured}, countsAs);

    const QList<DailyWorkload::Entry> expected{
        {QStringLiteral("template"), {50 + 20 + 10, 3, 0}},
        {QStringLiteral("install"), {100 + 120, 2, 0}},
        {QStringLiteral("repair"), {500, 1, 0}},
        {QStringLiteral("delivery_custom"), {0, 1, 1}},
    };
    EXPECT_EQ(day.buckets(), expected);
    EXPECT_EQ(day.stops(), 4);
    EXPECT_EQ(day.unmeasured(), 1);
    // P1's areas once (50), P2 100, the phase 120, P4 10, P5 0; the repair adds nothing.
    EXPECT_DOUBLE_EQ(day.totalSqft(), 50 + 100 + 120 + 10);
    EXPECT_DOUBLE_EQ(day.sqftFor(QStringLiteral("install")), 220);
    EXPECT_DOUBLE_EQ(day.sqftFor(QStringLiteral("nothing")), 0);
}

TEST(DailyWorkload, JobsWithoutProjectAreTheirOwnGroupEvenWhenIdsCoincide) {
    auto loose = activity("42", "install");
    loose.projectSqft = 30;  // a figure without a project record
    auto project = activity("7", "install");
    project.projectId = QStringLiteral("42");
    project.projectSqft = 60;
    const DailyWorkload day = computeDailyWorkload({loose, project}, {});
    EXPECT_DOUBLE_EQ(day.totalSqft(), 90);
}

TEST(DailyWorkload, WholeJobActivityOfOneProjectCountsTheProjectOnce) {
    auto areas = activity("1", "template");
    areas.projectId = QStringLiteral("P");
    areas.drawing = kitchenDrawing(55);
    areas.areaIds = {QStringLiteral("A")};
    auto whole = areas;
    whole.id = QStringLiteral("2");
    whole.areaIds.clear();
    EXPECT_DOUBLE_EQ(computeDailyWorkload({areas, whole}, {}).totalSqft(), 55);
    whole.projectSqft = 75;
    EXPECT_DOUBLE_EQ(computeDailyWorkload({areas, whole}, {}).totalSqft(), 75);
}

TEST(DailyWorkload, SortedByTypeLargestFirstThenByKey) {
    auto make = [](QString id, QString type, double sqft) {
        auto a = activity(std::move(id), std::move(type));
        a.projectId = a.id;
        a.projectSqft = sqft;
        return a;
    };
    const DailyWorkload day = computeDailyWorkload(
        {make("1", "repair", 10), make("2", "install", 40), make("3", "Zeta", 40), make("4", "template", 40)}, {});
    QStringList order;
    for (const auto& entry : day.sortedByType())
        order << entry.first;
    // Code-unit order puts upper case before lower case.
    EXPECT_EQ(order, (QStringList{"Zeta", "install", "template", "repair"}));
    // The buckets themselves stay in order of appearance.
    EXPECT_EQ(day.buckets().first().first, QStringLiteral("repair"));
}

}  // namespace
}  // namespace calvora
