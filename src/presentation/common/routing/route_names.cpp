#include "presentation/common/routing/route_names.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace calvora {

namespace {

struct LegacyPrefix {
    const char* prefix;
    const char* target;
};

// Tried in this order; the first whose id fits wins.
constexpr std::array<LegacyPrefix, 7> kLegacyPrefixes{{
    {"/projects/", "/projects/detail"},
    {"/quotes/", "/quotes/detail"},
    {"/activities/", "/calendar/activity"},
    {"/calendar/activities/", "/calendar/activity"},
    {"/invoices/", "/invoices/detail"},
    {"/orders/", "/orders/detail"},
    {"/accounts/", "/accounts/detail"},
}};

const QRegularExpression& entityIdPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}|[0-9]+)$"));
    return pattern;
}

}  // namespace

bool RouteNames::isEntityId(const QString& text) {
    return entityIdPattern().match(text).hasMatch();
}

QString RouteNames::resolveLegacyDetailUrl(const QString& url) {
    const qsizetype queryAt = url.indexOf(u'?');
    const QString head = queryAt < 0 ? url : url.left(queryAt);
    if (head == QLatin1String("/login") || head == QLatin1String("/login/")) {
        return QStringLiteral("/auth/login") + url.mid(head.size());
    }
    for (const LegacyPrefix& pair : kLegacyPrefixes) {
        const QLatin1String prefix(pair.prefix);
        if (!url.startsWith(prefix)) {
            continue;
        }
        const QString rest = url.mid(prefix.size());
        const qsizetype restQueryAt = rest.indexOf(u'?');
        const QString id = restQueryAt < 0 ? rest : rest.left(restQueryAt);
        if (isEntityId(id)) {
            return QLatin1String(pair.target) + u'/' + rest;
        }
    }
    return url;
}

}  // namespace calvora
