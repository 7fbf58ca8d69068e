#include "core/router/route_table.h"

#include <QSet>

#include <atomic>

namespace calvora {

namespace {

std::atomic<quint64> nextShellSerial{1};

QString joinRoutePaths(const QString& parent, const QString& child) {
    if (parent.isEmpty()) {
        return child.startsWith(u'/') ? child : u'/' + child;
    }
    if (child.isEmpty()) {
        return parent;
    }
    return parent.endsWith(u'/') ? parent + child : parent + u'/' + child;
}

QStringList patternSegments(QString path) {
    while (path.startsWith(u'/')) {
        path.remove(0, 1);
    }
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    return path.isEmpty() ? QStringList() : path.split(u'/');
}

QString locationOfSegments(const QStringList& segments, qsizetype count) {
    return u'/' + segments.mid(0, count).join(u'/');
}

}  // namespace

RouteEntry shellRoute(ShellBuilder frame, std::vector<RouteEntry> children) {
    RouteEntry entry;
    entry.shellBuilder = std::move(frame);
    entry.children = std::move(children);
    return entry;
}

RouteTable::RouteTable(std::vector<RouteEntry> routes) : routes_(std::move(routes)) {
    index(routes_, QString(), true);
}

void RouteTable::index(const std::vector<RouteEntry>& entries, const QString& parentFullPath, bool absolute) {
    for (const RouteEntry& entry : entries) {
        EntryInfo info;
        if (entry.isShell()) {
            info.fullPath = parentFullPath;
            info.shellKey = QStringLiteral("shell#%1").arg(nextShellSerial.fetch_add(1));
            if (!entry.path.isEmpty()) {
                problems_.append(QStringLiteral("shell route under \"%1\" has a path (\"%2\"); it is ignored")
                                     .arg(parentFullPath, entry.path));
            }
            if (entry.builder) {
                problems_.append(
                    QStringLiteral("shell route under \"%1\" has a page builder; it is ignored").arg(parentFullPath));
            }
            if (entry.children.empty()) {
                problems_.append(QStringLiteral("shell route under \"%1\" has no routes").arg(parentFullPath));
            }
            info_.emplace(&entry, info);
            index(entry.children, parentFullPath, absolute);
            continue;
        }
        info.pattern = patternSegments(entry.path);
        info.fullPath = joinRoutePaths(parentFullPath, info.pattern.join(u'/'));
        if (entry.path.isEmpty()) {
            problems_.append(QStringLiteral("route under \"%1\" has an empty path").arg(parentFullPath));
        } else if (absolute && !entry.path.startsWith(u'/')) {
            problems_.append(QStringLiteral("top-level route \"%1\" must start with \"/\"").arg(entry.path));
        } else if (!absolute && entry.path.startsWith(u'/')) {
            problems_.append(QStringLiteral("child route \"%1\" of \"%2\" must not start with \"/\"")
                                 .arg(entry.path, parentFullPath));
        }
        if (!entry.builder && !entry.redirect) {
            problems_.append(QStringLiteral("route \"%1\" has neither a page nor a redirect").arg(info.fullPath));
        }
        QSet<QString> parameters;
        const QStringList full = patternSegments(info.fullPath);
        for (const QString& segment : full) {
            if (segment.isEmpty()) {
                problems_.append(QStringLiteral("route \"%1\" has an empty segment").arg(info.fullPath));
            } else if (segment.startsWith(u':')) {
                const QString name = segment.mid(1);
                if (name.isEmpty()) {
                    problems_.append(QStringLiteral("route \"%1\" has a parameter without a name").arg(info.fullPath));
                } else if (parameters.contains(name)) {
                    problems_.append(
                        QStringLiteral("route \"%1\" repeats the parameter \"%2\"").arg(info.fullPath, name));
                }
                parameters.insert(name);
            }
        }
        if (!entry.name.isEmpty()) {
            if (names_.contains(entry.name)) {
                problems_.append(QStringLiteral("route name \"%1\" is used twice").arg(entry.name));
            } else {
                names_.insert(entry.name, &entry);
            }
        }
        info_.emplace(&entry, info);
        index(entry.children, info.fullPath, false);
    }
}

RouteMatch RouteTable::match(const RouteUri& uri) const {
    RouteMatch result;
    if (!uri.path.startsWith(u'/')) {
        return result;
    }
    if (!matchIn(routes_, uri.pathSegments(), 0, result)) {
        result = RouteMatch();
    }
    return result;
}

bool RouteTable::matchIn(const std::vector<RouteEntry>& entries, const QStringList& segments, qsizetype consumed,
                         RouteMatch& match) const {
    for (const RouteEntry& entry : entries) {
        const EntryInfo& info = info_.at(&entry);
        const std::size_t mark = match.steps.size();
        const QMap<QString, QString> savedParameters = match.pathParameters;
        if (entry.isShell()) {
            match.steps.push_back({&entry, locationOfSegments(segments, consumed), info.fullPath});
            if (matchIn(entry.children, segments, consumed, match)) {
                return true;
            }
            match.steps.resize(mark);
            continue;
        }
        const qsizetype length = info.pattern.size();
        if (consumed + length > segments.size()) {
            continue;
        }
        bool matches = true;
        for (qsizetype i = 0; i < length && matches; ++i) {
            const QString& pattern = info.pattern.at(i);
            const QString& segment = segments.at(consumed + i);
            if (pattern.startsWith(u':')) {
                matches = !segment.isEmpty();
                if (matches) {
                    match.pathParameters.insert(pattern.mid(1), decodeUriComponent(segment));
                }
            } else {
                matches = pattern == segment;
            }
        }
        if (matches) {
            const qsizetype now = consumed + length;
            match.steps.push_back({&entry, locationOfSegments(segments, now), info.fullPath});
            if (now == segments.size() || matchIn(entry.children, segments, now, match)) {
                return true;
            }
            match.steps.resize(mark);
        }
        match.pathParameters = savedParameters;
    }
    return false;
}

QString RouteTable::fullPathOf(const RouteEntry& entry) const {
    const auto it = info_.find(&entry);
    return it == info_.end() ? QString() : it->second.fullPath;
}

QString RouteTable::shellKeyOf(const RouteEntry& entry) const {
    const auto it = info_.find(&entry);
    return it == info_.end() ? QString() : it->second.shellKey;
}

const RouteEntry* RouteTable::entryNamed(const QString& name) const {
    return names_.value(name, nullptr);
}

std::optional<QString> RouteTable::namedLocation(const QString& name, const QMap<QString, QString>& pathParameters,
                                                 const QMap<QString, QString>& queryParameters, QString* error) const {
    const RouteEntry* entry = entryNamed(name);
    if (!entry) {
        if (error) {
            *error = QStringLiteral("no route is named \"%1\"").arg(name);
        }
        return std::nullopt;
    }
    QStringList segments = patternSegments(fullPathOf(*entry));
    for (QString& segment : segments) {
        if (!segment.startsWith(u':')) {
            continue;
        }
        const QString key = segment.mid(1);
        const auto it = pathParameters.constFind(key);
        if (it == pathParameters.cend()) {
            if (error) {
                *error = QStringLiteral("route \"%1\" needs the parameter \"%2\"").arg(name, key);
            }
            return std::nullopt;
        }
        segment = encodeUriComponent(*it);
    }
    QString location = u'/' + segments.join(u'/');
    if (!queryParameters.isEmpty()) {
        location += u'?' + encodeQuery(queryParameters);
    }
    return location;
}

}  // namespace calvora
