#pragma once

#include "support/qt_printers.h"

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "core/router/route_table.h"
#include "core/router/router.h"

// Readable failure messages for Qt texts.

namespace calvora::router_test {

// Counts the pages built per route pattern, so tests can tell kept pages from rebuilt ones.
struct BuildLog {
    std::map<QString, int> pages;
    std::map<QString, int> frames;
    std::vector<std::pair<QString, QString>> updates;  // (pattern, location)
};

// A route whose page is a label named after its pattern, showing the location it was built for.
inline RouteEntry labelRoute(const std::shared_ptr<BuildLog>& log, const QString& path,
                             std::vector<RouteEntry> children = {}, const QString& name = {}) {
    RouteEntry entry;
    entry.path = path;
    entry.name = name;
    entry.builder = [log](const RouteState& state) -> QWidget* {
        ++log->pages[state.fullPath];
        auto* label = new QLabel(state.location());
        label->setObjectName(state.fullPath);
        return label;
    };
    entry.update = [log](QWidget* page, const RouteState& state) {
        log->updates.emplace_back(state.fullPath, state.location());
        if (auto* label = qobject_cast<QLabel*>(page)) {
            label->setText(state.location());
        }
    };
    entry.children = std::move(children);
    return entry;
}

// A shell whose frame is a widget named "frame" with the nested pages inside.
inline RouteEntry frameShell(const std::shared_ptr<BuildLog>& log, std::vector<RouteEntry> children,
                             const QString& frameName = QStringLiteral("frame")) {
    RouteEntry shell = shellRoute(
        [log, frameName](const RouteState&, QWidget* child) -> QWidget* {
            ++log->frames[frameName];
            auto* frame = new QWidget;
            frame->setObjectName(frameName);
            auto* layout = new QVBoxLayout(frame);
            layout->addWidget(child);
            return frame;
        },
        std::move(children));
    shell.update = [log, frameName](QWidget*, const RouteState& state) {
        log->updates.emplace_back(frameName, state.location());
    };
    return shell;
}

// The table most router tests use: two pages outside the frame, the rest inside one shell.
inline std::shared_ptr<const RouteTable> sampleTable(const std::shared_ptr<BuildLog>& log) {
    std::vector<RouteEntry> routes;
    routes.push_back(labelRoute(log, "/splash"));
    routes.push_back(labelRoute(log, "/auth/login"));
    routes.push_back(
        frameShell(log, {
                            labelRoute(log, "/"),
                            labelRoute(log, "/dashboard"),
                            labelRoute(log, "/clients", {labelRoute(log, "detail/:id", {}, "/clients/detail")}),
                            labelRoute(log, "/quotes"),
                        }));
    return std::make_shared<RouteTable>(std::move(routes));
}

// Patterns of the content pages, bottom to top.
inline QStringList contentPatterns(const Router& router) {
    QStringList out;
    for (const RoutePage* page : router.contentPages()) {
        out.append(page->isError() ? QStringLiteral("!error") : page->state.fullPath);
    }
    return out;
}

}  // namespace calvora::router_test
