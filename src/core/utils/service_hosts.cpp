#include "core/utils/service_hosts.h"

#ifndef CALVORA_PORTAL_DOMAIN
#error "CALVORA_PORTAL_DOMAIN must be defined by the build"
#endif

namespace calvora {

QStringList PortalDomains::apiHosts() const {
    QStringList hosts{QStringLiteral("api.") + current};
    for (const QString& domain : earlier)
        hosts.append(QStringLiteral("api.") + domain);
    return hosts;
}

const PortalDomains& PortalDomains::configured() {
    static const PortalDomains domains{
        QStringLiteral(CALVORA_PORTAL_DOMAIN).toLower(),
        QString::fromUtf8(CALVORA_EARLIER_PORTAL_DOMAINS).toLower().split(u',', Qt::SkipEmptyParts),
    };
    return domains;
}

QString gravatarBaseUrl() {
    QString base = QStringLiteral(CALVORA_GRAVATAR_BASE_URL);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString quickBooksAppHost(bool sandbox) {
    return sandbox ? QStringLiteral(CALVORA_QUICKBOOKS_SANDBOX_HOST) : QStringLiteral(CALVORA_QUICKBOOKS_HOST);
}

}  // namespace calvora
