#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/router/route_state.h"

class QWidget;

namespace calvora {

// Builds the screen of a matched route. The router's view owns the widget it returns.
using PageBuilder = std::function<QWidget*(const RouteState& state)>;
// Builds the frame of a shell route around `child`, the widget that shows the shell's
// nested pages; the frame must place `child` in itself (it is kept while the shell stays).
using ShellBuilder = std::function<QWidget*(const RouteState& state, QWidget* child)>;
// The key of a route's page; pages whose key stays the same are kept, not rebuilt.
using PageKeyBuilder = std::function<QString(const RouteState& state)>;
// Tells a kept page (or shell frame) that its location, query or extra object changed.
using PageUpdater = std::function<void(QWidget* page, const RouteState& state)>;
// Returns the location to go to instead, or none to stay.
using RouteRedirect = std::function<std::optional<QString>(const RouteState& state)>;

// One entry of the route table. An entry with a shellBuilder is a shell route: it has no
// path, matches through its children and wraps their pages in its frame. Otherwise the
// entry has a path pattern of literal segments and ":name" parameters (one segment each,
// case-sensitive); at the top level and directly under a top-level shell it starts with
// "/", under another entry it is relative to that entry's path.
struct RouteEntry {
    QString path;
    QString name;               // for navigation by name; empty when it has none
    PageBuilder builder;        // the page; none for an entry that only redirects
    PageKeyBuilder pageKey;     // optional: the page's key (default: the router's own key)
    PageUpdater update;         // optional: called when a kept page's state changes
    RouteRedirect redirect;     // optional: this route's own redirect
    ShellBuilder shellBuilder;  // set exactly for a shell route
    std::vector<RouteEntry> children;

    bool isShell() const { return static_cast<bool>(shellBuilder); }
};

// A shell route around `children`.
RouteEntry shellRoute(ShellBuilder frame, std::vector<RouteEntry> children);

// One step of a match: an entry (shells included) with what it matched.
struct RouteMatchStep {
    const RouteEntry* entry = nullptr;
    QString matchedLocation;
    QString fullPath;
};

// The entries a path matched, outermost first; empty when nothing matched.
struct RouteMatch {
    std::vector<RouteMatchStep> steps;
    QMap<QString, QString> pathParameters;

    bool isEmpty() const { return steps.empty(); }
    const RouteMatchStep& last() const { return steps.back(); }
};

// The immutable route table; several routers may share one. Entries are tried in order
// and the first whose pattern (with a child's, recursively) matches the whole path wins.
// Mistakes in the table are collected in problems() and the table stays usable.
class RouteTable {
public:
    explicit RouteTable(std::vector<RouteEntry> routes);
    RouteTable(const RouteTable&) = delete;
    RouteTable& operator=(const RouteTable&) = delete;

    const std::vector<RouteEntry>& routes() const { return routes_; }
    const QStringList& problems() const { return problems_; }

    RouteMatch match(const RouteUri& uri) const;

    // The full pattern of an entry of this table ("/clients/detail/:id"); for a shell,
    // that of its parent ("" at the top).
    QString fullPathOf(const RouteEntry& entry) const;
    // A key of a shell route, different for every table built.
    QString shellKeyOf(const RouteEntry& entry) const;
    const RouteEntry* entryNamed(const QString& name) const;

    // The location of a named route with its parameters filled in (each percent-encoded)
    // and the query appended; none, with the reason in *error, when the name is unknown or
    // a parameter is missing.
    std::optional<QString> namedLocation(const QString& name, const QMap<QString, QString>& pathParameters,
                                         const QMap<QString, QString>& queryParameters, QString* error = nullptr) const;

private:
    struct EntryInfo {
        QString fullPath;
        QStringList pattern;  // this entry's own segments
        QString shellKey;
    };

    void index(const std::vector<RouteEntry>& entries, const QString& parentFullPath, bool absolute);
    bool matchIn(const std::vector<RouteEntry>& entries, const QStringList& segments, qsizetype consumed,
                 RouteMatch& match) const;

    std::vector<RouteEntry> routes_;
    std::unordered_map<const RouteEntry*, EntryInfo> info_;
    QMap<QString, const RouteEntry*> names_;
    QStringList problems_;
};

}  // namespace calvora
