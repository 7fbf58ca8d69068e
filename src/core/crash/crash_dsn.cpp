#include "core/crash/crash_dsn.h"

#include <stdexcept>

#ifndef CALVORA_CRASH_REPORT_DSN_DEFAULT
#define CALVORA_CRASH_REPORT_DSN_DEFAULT ""
#endif

namespace calvora {

std::optional<CrashDsn> CrashDsn::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        url.host().isEmpty()) {
        throw std::invalid_argument("The crash report DSN is not an http(s) address with a host");
    }
    if (url.userName().isEmpty()) {
        throw std::invalid_argument("The crash report DSN names no key");
    }
    QString path = url.path();
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    const qsizetype cut = path.lastIndexOf(u'/');
    const QString project = path.mid(cut + 1);
    const QString prefix = cut > 0 ? path.left(cut) : QString();
    if (project.isEmpty()) {
        throw std::invalid_argument("The crash report DSN names no project");
    }
    QUrl endpoint;
    endpoint.setScheme(scheme);
    endpoint.setHost(url.host());
    endpoint.setPort(url.port());
    endpoint.setPath(prefix + QStringLiteral("/api/") + project + QStringLiteral("/store/"));
    return CrashDsn{endpoint, url.userName()};
}

QString CrashDsn::authHeader(const QString& clientName) const {
    return QStringLiteral("Sentry sentry_version=7, sentry_client=") + clientName + QStringLiteral(", sentry_key=") +
           publicKey;
}

QString crashReportDsnSetting() {
    if (qEnvironmentVariableIsSet("CALVORA_CRASH_REPORT_DSN")) {
        return qEnvironmentVariable("CALVORA_CRASH_REPORT_DSN").trimmed();
    }
    return QStringLiteral(CALVORA_CRASH_REPORT_DSN_DEFAULT);
}

}  // namespace calvora
