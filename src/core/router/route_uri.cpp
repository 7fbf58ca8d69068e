#include "core/router/route_uri.h"

#include <QByteArray>
#include <QUrl>

namespace calvora {

namespace {

// Length of a leading "scheme:" (letters, digits, "+", "-", "." after a first letter),
// or 0 when the text does not start with one.
qsizetype schemeLength(const QString& text) {
    if (text.isEmpty() || !text.front().isLetter() || text.front().unicode() > 0x7f) {
        return 0;
    }
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u':') {
            return i;
        }
        const bool allowed = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'+' || c == u'-' || c == u'.';
        if (!allowed) {
            return 0;
        }
    }
    return 0;
}

QString decodeQueryText(QString text) {
    text.replace(u'+', u' ');
    return decodeUriComponent(text);
}

}  // namespace

RouteUri RouteUri::parse(const QString& text) {
    RouteUri uri;
    QString rest = text;
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0) {
        uri.fragment = rest.mid(hash + 1);
        rest.truncate(hash);
    }
    if (const qsizetype question = rest.indexOf(u'?'); question >= 0) {
        uri.query = rest.mid(question + 1);
        rest.truncate(question);
    }
    if (const qsizetype length = schemeLength(rest); length > 0) {
        uri.scheme = rest.left(length);
        rest.remove(0, length + 1);
        if (rest.startsWith(QLatin1String("//"))) {
            rest.remove(0, 2);
            const qsizetype slash = rest.indexOf(u'/');
            uri.host = slash < 0 ? rest : rest.left(slash);
            rest = slash < 0 ? QString() : rest.mid(slash);
        }
    }
    if (rest.isEmpty()) {
        rest = QStringLiteral("/");
    } else if (rest.size() > 1 && rest.endsWith(u'/')) {
        rest.chop(1);
    }
    uri.path = rest;
    return uri;
}

QString RouteUri::toString() const {
    QString text;
    if (!scheme.isEmpty()) {
        text += scheme + u':';
        if (!host.isEmpty()) {
            text += QLatin1String("//") + host;
        }
    }
    text += path;
    if (!query.isEmpty()) {
        text += u'?' + query;
    }
    if (!fragment.isEmpty()) {
        text += u'#' + fragment;
    }
    return text;
}

QMap<QString, QString> RouteUri::queryParameters() const {
    QMap<QString, QString> result;
    const QStringList all = query.split(u'&', Qt::SkipEmptyParts);
    for (const QString& pair : all) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = decodeQueryText(equals < 0 ? pair : pair.left(equals));
        result.insert(key, equals < 0 ? QString() : decodeQueryText(pair.mid(equals + 1)));
    }
    return result;
}

QMap<QString, QStringList> RouteUri::queryParametersAll() const {
    QMap<QString, QStringList> result;
    const QStringList all = query.split(u'&', Qt::SkipEmptyParts);
    for (const QString& pair : all) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = decodeQueryText(equals < 0 ? pair : pair.left(equals));
        result[key].append(equals < 0 ? QString() : decodeQueryText(pair.mid(equals + 1)));
    }
    return result;
}

QStringList RouteUri::pathSegments() const {
    if (path == u"/") {
        return {};
    }
    QStringList segments = path.split(u'/');
    if (path.startsWith(u'/')) {
        segments.removeFirst();
    }
    return segments;
}

QString decodeUriComponent(const QString& text) {
    if (!text.contains(u'%')) {
        return text;
    }
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encodeUriComponent(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

QString encodeQueryComponent(const QString& text) {
    QByteArray encoded = QUrl::toPercentEncoding(text);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

QString encodeQuery(const QList<std::pair<QString, QString>>& pairs) {
    QStringList parts;
    parts.reserve(pairs.size());
    for (const auto& [key, value] : pairs) {
        parts.append(encodeQueryComponent(key) + u'=' + encodeQueryComponent(value));
    }
    return parts.join(u'&');
}

QString encodeQuery(const QMap<QString, QString>& parameters) {
    QList<std::pair<QString, QString>> pairs;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        pairs.append({it.key(), it.value()});
    }
    return encodeQuery(pairs);
}

}  // namespace calvora
