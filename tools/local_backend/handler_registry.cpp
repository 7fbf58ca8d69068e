#include "local_backend/handler_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "local_backend/credentials.h"

namespace calvora::local_backend {

namespace {

bool isRouteParameter(const QString& segment) {
    return segment.size() > 2 && segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

// Literal segments sort before parameters, position by position.
bool routeMoreSpecific(const Route& a, const Route& b) {
    const qsizetype n = std::min(a.pattern.size(), b.pattern.size());
    for (qsizetype i = 0; i < n; ++i) {
        const bool aParam = isRouteParameter(a.pattern[i]);
        const bool bParam = isRouteParameter(b.pattern[i]);
        if (aParam != bParam)
            return !aParam;
    }
    return false;
}

// Same literals at the same places and parameters at the same places, whatever their names.
bool sameRouteShape(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const bool aParam = isRouteParameter(a[i]);
        if (aParam != isRouteParameter(b[i]))
            return false;
        if (!aParam && a[i] != b[i])
            return false;
    }
    return true;
}

bool routeMatches(const Route& route, const QStringList& segments, QHash<QString, QString>* params) {
    if (route.pattern.size() != segments.size())
        return false;
    QHash<QString, QString> captured;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& part = route.pattern[i];
        if (isRouteParameter(part)) {
            captured.insert(part.mid(1, part.size() - 2), segments[i]);
        } else if (part != segments[i]) {
            return false;
        }
    }
    if (params)
        *params = std::move(captured);
    return true;
}

// A safe extension for a stored file: letters and digits only, short.
QString uploadExtension(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return pattern.match(suffix).hasMatch() ? suffix : QString();
}

}  // namespace

qint64 RouteContext::idParam(const QString& name) const {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString value = params.value(name);
    if (!digits.match(value).hasMatch())
        throw BackendError::notFound();
    const qint64 id = value.toLongLong();
    if (id < 1)
        throw BackendError::notFound();
    return id;
}

Json RouteContext::storeUpload(const UploadedFile& file) {
    if (!QDir().mkpath(services.uploadsDir)) {
        throw BackendError(500, QStringLiteral("The local backend could not store the file."),
                           QStringLiteral("storage_error"));
    }
    const QString extension = uploadExtension(file.fileName);
    const QString storedName = randomHexName() + (extension.isEmpty() ? QString() : QStringLiteral(".") + extension);
    const QString path = QDir(services.uploadsDir).filePath(storedName);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(file.content) != file.content.size() ||
        !out.flush()) {
        out.remove();
        throw BackendError(500, QStringLiteral("The local backend could not store the file."),
                           QStringLiteral("storage_error"));
    }
    out.close();
    storedFiles.append(path);
    Json info = Json::object();
    info["url"] = toStd(services.uploadsBaseUrl + QStringLiteral("/") + storedName);
    info["file_name"] = toStd(file.fileName);
    info["size"] = static_cast<qint64>(file.content.size());
    info["mime_type"] = file.contentType.toStdString();
    return info;
}

std::vector<Route>& HandlerRegistry::bucketFor(const QStringList& pattern) {
    if (pattern.isEmpty() || isRouteParameter(pattern.first()))
        return parameterFirst_;
    return byFirstSegment_[pattern.first()];
}

void HandlerRegistry::add(HttpMethod method, const QString& pattern, Access access, RouteHandler handler) {
    Route route;
    route.method = method;
    route.pattern = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    route.access = access;
    route.handler = std::move(handler);
    std::vector<Route>& bucket = bucketFor(route.pattern);
    for (Route& existing : bucket) {
        if (existing.method == method && sameRouteShape(existing.pattern, route.pattern)) {
            existing = std::move(route);
            return;
        }
    }
    const auto position = std::upper_bound(bucket.begin(), bucket.end(), route, routeMoreSpecific);
    bucket.insert(position, std::move(route));
}

HandlerRegistry::Lookup HandlerRegistry::find(HttpMethod method, const QStringList& segments) const {
    Lookup lookup;
    const auto scan = [&](const std::vector<Route>& routes) {
        for (const Route& route : routes) {
            QHash<QString, QString> params;
            if (!routeMatches(route, segments, &params))
                continue;
            lookup.pathKnown = true;
            if (route.method == method) {
                lookup.route = &route;
                lookup.params = std::move(params);
                return true;
            }
        }
        return false;
    };
    if (!segments.isEmpty()) {
        const auto it = byFirstSegment_.constFind(segments.first());
        if (it != byFirstSegment_.constEnd() && scan(*it))
            return lookup;
    }
    scan(parameterFirst_);
    return lookup;
}

int HandlerRegistry::size() const {
    qsizetype count = static_cast<qsizetype>(parameterFirst_.size());
    for (const auto& bucket : byFirstSegment_)
        count += static_cast<qsizetype>(bucket.size());
    return static_cast<int>(count);
}

}  // namespace calvora::local_backend
