#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace calvora {

// A location as the router sees it: an optional scheme and host (custom-scheme deep
// links arrive that way), a path, the query text exactly as written and a fragment.
// Parsing never fails; odd input simply yields a path that no route matches.
struct RouteUri {
    QString scheme;    // without ":"; empty for an ordinary location
    QString host;      // the authority after "//"; empty when there is none
    QString path;      // as written (percent escapes kept), "/" when empty, no trailing "/"
    QString query;     // raw text after "?", without it
    QString fragment;  // raw text after "#", without it

    static RouteUri parse(const QString& text);

    // The location text: scheme and host when present, path, "?query", "#fragment".
    QString toString() const;
    bool hasQuery() const { return !query.isEmpty(); }

    // Decoded query parameters ("+" is a space). A key given more than once maps to
    // its last value in queryParameters() and to all of them in queryParametersAll().
    QMap<QString, QString> queryParameters() const;
    QMap<QString, QStringList> queryParametersAll() const;

    // The path's segments as written (still percent-encoded); "/" has none.
    QStringList pathSegments() const;

    bool operator==(const RouteUri&) const = default;
};

// Percent-decodes text; malformed escapes are kept as they stand.
QString decodeUriComponent(const QString& text);
// Encodes one path segment: everything but letters, digits and -_.!~*'() is escaped.
QString encodeUriComponent(const QString& text);
// Encodes one query key or value in the standard form (a space becomes "+").
QString encodeQueryComponent(const QString& text);
// "key=value&..." from the pairs, in the order given; empty for no pairs.
QString encodeQuery(const QList<std::pair<QString, QString>>& pairs);
QString encodeQuery(const QMap<QString, QString>& parameters);

}  // namespace calvora
