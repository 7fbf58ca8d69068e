#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <any>
#include <optional>

#include "core/router/route_uri.h"

namespace calvora {

// What page builders, page-key functions and redirects read about a matched location.
struct RouteState {
    RouteUri uri;                            // the whole location (path, query, fragment)
    QString matchedLocation;                 // the part of the path matched up to this route
    QString fullPath;                        // the pattern up to this route, e.g. "/clients/detail/:id"
    QString name;                            // the route's name; empty when it has none
    QMap<QString, QString> pathParameters;   // decoded, for the whole match
    QMap<QString, QString> queryParameters;  // decoded; a repeated key keeps its last value
    std::any extra;                          // the object passed with the navigation, if any
    QString pageKey;                         // the router's own key for this page
    QString error;                           // why no route could be shown; empty on a match

    // The whole location as text.
    QString location() const { return uri.toString(); }

    // A path parameter; empty when the pattern has none of that name.
    QString pathParameter(const QString& key) const { return pathParameters.value(key); }

    // A query parameter, or none when the query does not have it.
    std::optional<QString> queryParameter(const QString& key) const {
        const auto it = queryParameters.constFind(key);
        if (it == queryParameters.cend()) {
            return std::nullopt;
        }
        return *it;
    }

    // All values of a repeated query key, in order.
    QStringList queryParameterAll(const QString& key) const { return uri.queryParametersAll().value(key); }

    // The extra object when it holds a T, else null.
    template <typename T>
    const T* extraAs() const {
        return std::any_cast<T>(&extra);
    }
};

}  // namespace calvora
