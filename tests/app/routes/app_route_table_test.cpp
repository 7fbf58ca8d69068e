#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

#include "app/routes/app_route_table.h"
#include "presentation/common/routing/app_routes.h"

namespace calvora {
namespace {

using Kind = AppPageKind;

// The features whose folder holds a <feature>_routes.cpp: they own rows of the table.
QStringList featuresWithRows() {
    const QDir features(qEnvironmentVariable("CALVORA_SOURCE_DIR") + QStringLiteral("/src/presentation/features"));
    QStringList found;
    for (const QString& feature : features.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFileInfo::exists(features.filePath(feature + u'/' + feature + QStringLiteral("_routes.cpp")))) {
            found << feature;
        }
    }
    return found;
}

TEST(AppRouteTable, TheProgramsTableHoldsEachPathOnce) {
    EXPECT_TRUE(appRouteAssembly().problems.isEmpty()) << appRouteAssembly().problems.join(u'\n').toStdString();
    QSet<QString> paths;
    for (const AppRouteInfo& route : appRouteCatalogue()) {
        EXPECT_FALSE(paths.contains(route.fullPath)) << route.fullPath.toStdString();
        paths.insert(route.fullPath);
    }
    EXPECT_EQ(paths.size(), static_cast<qsizetype>(appRouteRows().size()));
}

// A feature's rows reach the table only through its ROUTES registration: a feature folder
// with rows but no registration (or a registration under another name) fails here.
TEST(AppRouteTable, EveryFeatureWithRowsHasThemInTheTable) {
    const QStringList features = featuresWithRows();
    ASSERT_TRUE(features.contains(QStringLiteral("auth"))) << "no feature rows found under CALVORA_SOURCE_DIR";
    const std::vector<AppRouteGroup> groups = appRouteGroups();
    const AppRouteAssembly& assembly = appRouteAssembly();
    for (const QString& feature : features) {
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&feature](const AppRouteGroup& g) { return g.owner == feature; });
        ASSERT_NE(group, groups.end()) << feature.toStdString() << " has rows but no ROUTES registration";
        EXPECT_FALSE(group->rows.empty()) << feature.toStdString();
        EXPECT_EQ(assembly.owners.count(feature), static_cast<qsizetype>(group->rows.size())) << feature.toStdString();
        for (const AppRouteRow& row : group->rows) {
            if (row.level == 2) {
                continue;  // a child's full path depends on its parent; the count above holds it
            }
            const AppRouteInfo* route = appRouteInfo(QString::fromLatin1(row.path));
            ASSERT_NE(route, nullptr) << row.path;
            EXPECT_EQ(route->screen, QString::fromLatin1(row.screen)) << row.path;
        }
    }
    // Every group of the program is common's, the app's or a feature's with a rows file.
    for (const AppRouteGroup& group : groups) {
        EXPECT_TRUE(group.owner == QLatin1String("common") || group.owner == QLatin1String("app") ||
                    features.contains(group.owner))
            << group.owner.toStdString();
    }
}

struct AssemblyCase {
    const char* what;
    std::vector<std::vector<AppRouteRow>> groups;  // owners "g0", "g1", ...
    QStringList order;                             // the rows' paths in the assembled order
    int problems;
};

QString fullOrder(const AppRouteAssembly& assembly) {
    QStringList paths;
    for (const AppRouteRow& row : assembly.rows) {
        paths << QString::fromLatin1(row.path);
    }
    return paths.join(u' ');
}

TEST(AppRouteTable, AssemblyOrdersSpecificFirstAndLeavesOutClashes) {
    const AssemblyCase cases[] = {
        {"a more specific row moves before the general one, in its own group or a later one",
         {{{1, "/company/:id", kRouteNameByRule, Kind::keyed, "P"},
           {1, "/company/edit", kRouteNameByRule, Kind::plain, "E"}},
          {{1, "/company/setup", kRouteNameByRule, Kind::plain, "S"}}},
         {"/company/edit", "/company/setup", "/company/:id"},
         0},
        {"a child moves with its parent when the child is the one caught",
         {{{1, "/x/:a/:b", kRouteNameByRule, Kind::keyed, "G"}},
          {{1, "/x", kRouteNameByRule, Kind::plain, "L"}, {2, "detail/:id", kRouteNameByRule, Kind::keyed, "D"}}},
         {"/x", "detail/:id", "/x/:a/:b"},
         0},
        {"full-window rows come first whichever group gives them",
         {{{1, "/in", kRouteNameByRule, Kind::plain, "I"}}, {{0, "/out", kRouteNameByRule, Kind::plain, "O"}}},
         {"/out", "/in"},
         0},
        {"rows that only overlap keep the order they are given in",
         {{{1, "/a/:x/b", kRouteNameByRule, Kind::keyed, "A"}}, {{1, "/a/c/:y", kRouteNameByRule, Kind::keyed, "C"}}},
         {"/a/:x/b", "/a/c/:y"},
         0},
        {"the same path from a second owner is left out",
         {{{1, "/a", kRouteNameByRule, Kind::plain, "A"}}, {{1, "/a", kRouteNameByRule, Kind::plain, "B"}}},
         {"/a"},
         1},
        {"the same pattern with other parameter names is left out",
         {{{0, "/invite/:token", kRouteNameByRule, Kind::keyed, "A"}},
          {{0, "/invite/:code", kRouteNameByRule, Kind::keyed, "B"}, {0, "/b", kRouteNameByRule, Kind::plain, "B"}}},
         {"/invite/:token", "/b"},
         1},
        {"a child without a parent inside the frame is left out",
         {{{2, "orphan", kRouteNameByRule, Kind::plain, "A"},
           {0, "/top", kRouteNameByRule, Kind::plain, "T"},
           {2, "child", kRouteNameByRule, Kind::plain, "C"}}},
         {"/top"},
         2},
    };
    for (const AssemblyCase& c : cases) {
        std::vector<AppRouteGroup> groups;
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            groups.push_back({QStringLiteral("g%1").arg(i), c.groups[i]});
        }
        const AppRouteAssembly assembly = assembleAppRoutes(groups);
        EXPECT_EQ(fullOrder(assembly), c.order.join(u' ')) << c.what;
        EXPECT_EQ(assembly.problems.size(), c.problems)
            << c.what << ": " << assembly.problems.join(u'\n').toStdString();
        EXPECT_EQ(assembly.owners.size(), static_cast<qsizetype>(assembly.rows.size())) << c.what;
    }
}

}  // namespace
}  // namespace calvora
