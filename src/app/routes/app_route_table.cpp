#include "app/routes/app_route_table.h"

#include <QDebug>

#include "app/routes/app_route_rows.h"

namespace calvora {

namespace {

// One row inside or outside the frame with the children right after it.
struct RouteUnit {
    std::vector<AppRouteRow> rows;
    QStringList fullPaths;
    QString owner;
};

QString joinPath(const QString& parent, const QString& child) {
    return parent.endsWith(u'/') ? parent + child : parent + u'/' + child;
}

bool isParameter(const QString& segment) {
    return segment.startsWith(u':');
}

// Whether every location `specific` matches is also matched by `general`. With `sameShape`
// set: whether the two match the same locations (they differ at most in parameter names).
bool catches(const QString& general, const QString& specific, bool sameShape) {
    const QStringList outer = general.split(u'/', Qt::SkipEmptyParts);
    const QStringList inner = specific.split(u'/', Qt::SkipEmptyParts);
    if (outer.size() != inner.size()) {
        return false;
    }
    bool wider = false;
    for (qsizetype i = 0; i < outer.size(); ++i) {
        if (isParameter(outer[i])) {
            wider = wider || !isParameter(inner[i]);
        } else if (outer[i] != inner[i]) {
            return false;
        }
    }
    return sameShape ? !wider : wider;
}

bool unitCatches(const RouteUnit& general, const RouteUnit& specific, bool sameShape) {
    for (const QString& outer : general.fullPaths) {
        for (const QString& inner : specific.fullPaths) {
            if (catches(outer, inner, sameShape)) {
                return true;
            }
        }
    }
    return false;
}

// Why `unit` cannot join the units placed so far, or an empty text.
QString conflictOf(const RouteUnit& unit, const std::vector<RouteUnit>& topLevel,
                   const std::vector<RouteUnit>& inFrame) {
    for (const std::vector<RouteUnit>* placed : {&topLevel, &inFrame}) {
        for (const RouteUnit& other : *placed) {
            for (const QString& path : unit.fullPaths) {
                for (const QString& otherPath : other.fullPaths) {
                    if (path == otherPath || catches(otherPath, path, true)) {
                        return QStringLiteral("route %1 of %2 is already in the table as %3 of %4")
                            .arg(path, unit.owner, otherPath, other.owner);
                    }
                }
            }
        }
    }
    return {};
}

void place(RouteUnit unit, std::vector<RouteUnit>& units) {
    for (auto it = units.begin(); it != units.end(); ++it) {
        if (unitCatches(*it, unit, false)) {
            units.insert(it, std::move(unit));
            return;
        }
    }
    units.push_back(std::move(unit));
}

}  // namespace

AppRouteAssembly assembleAppRoutes(const std::vector<AppRouteGroup>& groups) {
    AppRouteAssembly assembly;
    std::vector<RouteUnit> topLevel;
    std::vector<RouteUnit> inFrame;
    const auto add = [&](RouteUnit unit) {
        if (unit.rows.empty()) {
            return;
        }
        const QString conflict = conflictOf(unit, topLevel, inFrame);
        if (!conflict.isEmpty()) {
            assembly.problems << conflict + QStringLiteral(": left out");
            return;
        }
        std::vector<RouteUnit>& units = unit.rows.front().level == 0 ? topLevel : inFrame;
        place(std::move(unit), units);
    };
    for (const AppRouteGroup& group : groups) {
        RouteUnit unit;
        for (const AppRouteRow& row : group.rows) {
            const QString path = QString::fromLatin1(row.path);
            if (row.level == 2) {
                if (unit.rows.empty() || unit.rows.front().level != 1) {
                    assembly.problems << QStringLiteral(
                                             "route %1 of %2 is a child without a parent inside the app "
                                             "frame: left out")
                                             .arg(path, group.owner);
                    continue;
                }
                unit.rows.push_back(row);
                unit.fullPaths << joinPath(unit.fullPaths.front(), path);
                continue;
            }
            add(std::move(unit));
            unit = RouteUnit{{row}, {path}, group.owner};
        }
        add(std::move(unit));
    }
    for (const std::vector<RouteUnit>* units : {&topLevel, &inFrame}) {
        for (const RouteUnit& unit : *units) {
            for (const AppRouteRow& row : unit.rows) {
                assembly.rows.push_back(row);
                assembly.owners << unit.owner;
            }
        }
    }
    return assembly;
}

std::vector<AppRouteGroup> appRouteGroups() {
    std::vector<AppRouteGroup> groups{
        {QStringLiteral("common"), commonRouteRows()},
        {QStringLiteral("app"), appOwnRouteRows()},
    };
    for (AppRouteGroup& group : featureRouteGroups()) {
        groups.push_back(std::move(group));
    }
    return groups;
}

const AppRouteAssembly& appRouteAssembly() {
    // Built once from constant rows and never changed: every table and the registry read it.
    static const AppRouteAssembly assembly = [] {
        AppRouteAssembly assembled = assembleAppRoutes(appRouteGroups());
        for (const QString& problem : assembled.problems) {
            qWarning().noquote() << "route table:" << problem;
        }
        return assembled;
    }();
    return assembly;
}

const std::vector<AppRouteRow>& appRouteRows() {
    return appRouteAssembly().rows;
}

}  // namespace calvora
