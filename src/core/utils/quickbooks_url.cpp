#include "core/utils/quickbooks_url.h"

#include "core/utils/service_hosts.h"

namespace calvora {

QString quickBooksAppUrl(const QString& pagePath, bool sandbox) {
    return QStringLiteral("https://") + quickBooksAppHost(sandbox) + QStringLiteral("/app/") + pagePath;
}

}  // namespace calvora
