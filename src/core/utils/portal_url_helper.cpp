#include "core/utils/portal_url_helper.h"

#include <QUrl>

namespace calvora {

QString resolvePortalBaseUrl(const QString& subdomain, const PortalDomains& domains) {
    if (subdomain.isEmpty())
        return QStringLiteral("https://") + domains.current;
    return QStringLiteral("https://") + subdomain + QLatin1Char('.') + domains.current;
}

QString normalizeClientPortalUrl(const QString& url, const PortalDomains& domains) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty())
        return url;

    const QString host = parsed.host().toLower();
    QString path = parsed.path(QUrl::FullyEncoded);

    const bool isApi = domains.apiHosts().contains(host);
    bool isEarlierPortal = false;
    for (const QString& domain : domains.earlier) {
        if (host.endsWith(QLatin1Char('.') + domain))
            isEarlierPortal = true;
    }
    if (!isApi && !isEarlierPortal)
        return url;

    QString subdomain;
    bool found = false;
    for (const QString& domain : domains.earlier) {
        const QString suffix = QLatin1Char('.') + domain;
        if (host.endsWith(suffix)) {
            subdomain = host.left(host.size() - suffix.size());
            found = true;
            break;
        }
    }
    if (!found || subdomain.isEmpty())
        return url;

    if (isApi && path.startsWith(QLatin1String("/portal/")))
        path = path.mid(int(QStringLiteral("/portal").size()));

    QUrl moved;
    moved.setScheme(QStringLiteral("https"));
    moved.setHost(subdomain + QLatin1Char('.') + domains.current);
    moved.setPath(path, QUrl::TolerantMode);
    if (parsed.hasQuery())
        moved.setQuery(parsed.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    return moved.toString(QUrl::FullyEncoded);
}

QString buildQuoteDepositPaymentUrl(const std::optional<QString>& storedUrl, const PortalDomains& domains) {
    if (!storedUrl || storedUrl->isEmpty())
        return QString();
    return normalizeClientPortalUrl(*storedUrl, domains);
}

}  // namespace calvora
