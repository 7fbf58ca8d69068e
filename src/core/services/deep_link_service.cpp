#include "core/services/deep_link_service.h"

#include "core/router/route_uri.h"
#include "core/router/router.h"
#include "core/services/services_log.h"

namespace calvora {

QString RouterDeepLinkNavigator::currentLocation() const {
    if (!m_router) {
        return {};
    }
    const RouteUri uri = m_router->uri();
    return uri.hasQuery() ? uri.path + QLatin1Char('?') + uri.query : uri.path;
}

void RouterDeepLinkNavigator::go(const QString& location) {
    if (m_router) {
        m_router->go(location);
    }
}

namespace {

// Links can carry sign-in tokens in their query, so the log names only where they lead.
QString linkForLog(const QUrl& link) {
    const QString bare = link.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    return link.hasQuery() ? bare + QStringLiteral("?…") : bare;
}

QString locationForLog(const QString& location) {
    const qsizetype query = location.indexOf(QLatin1Char('?'));
    return query < 0 ? location : location.left(query) + QStringLiteral("?…");
}

}  // namespace

DeepLinkService::DeepLinkService(std::shared_ptr<DeepLinkNavigator> navigator, DeepLinkSource* source,
                                 LegacyUrlRewrite rewrite, std::shared_ptr<CloudFilesImported> cloudImports,
                                 QObject* parent)
    : QObject(parent),
      m_navigator(std::move(navigator)),
      m_source(source),
      m_rewrite(std::move(rewrite)),
      m_cloudImports(cloudImports ? std::move(cloudImports) : std::make_shared<CloudFilesImported>()) {
}

DeepLinkService::~DeepLinkService() {
    dispose();
}

void DeepLinkService::initialize() {
    if (!m_source || !m_connections.isEmpty()) {
        return;
    }
    m_connections << connect(m_source.data(), &DeepLinkSource::linkReceived, this, [this](const QUrl& link) {
        logDeepLink(QStringLiteral("DeepLink: URI received while running: ") + linkForLog(link));
        handleDeepLink(link);
    });
    m_connections << connect(m_source.data(), &DeepLinkSource::streamError, this, [](const QString& error) {
        logDeepLink(QStringLiteral("DeepLink: Stream error: ") + error);
    });
    m_source->startDelivering();
}

void DeepLinkService::dispose() {
    for (const QMetaObject::Connection& connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
    m_connections.clear();
}

QString DeepLinkService::targetForLink(const QUrl& link, const LegacyUrlRewrite& rewrite) {
    const QString linkPath = link.path(QUrl::FullyEncoded);
    QString routePath;
    if (link.scheme() == QLatin1String(kScheme)) {
        const QString rest = linkPath == QLatin1String("/") ? QString() : linkPath;
        const QString host = link.host(QUrl::FullyEncoded);
        routePath = host.isEmpty() ? linkPath : QLatin1Char('/') + host + rest;
    } else {
        routePath = linkPath.isEmpty() ? QStringLiteral("/") : linkPath;
    }
    if (!routePath.startsWith(QLatin1Char('/'))) {
        routePath.prepend(QLatin1Char('/'));
    }
    while (routePath.contains(QLatin1String("//"))) {
        routePath.replace(QLatin1String("//"), QLatin1String("/"));
    }
    if (routePath.size() > 1 && routePath.endsWith(QLatin1Char('/'))) {
        routePath.chop(1);
    }
    QString target = rewrite ? rewrite(routePath) : routePath;
    if (link.hasQuery()) {
        target += QLatin1Char('?') + link.query(QUrl::FullyEncoded);
    }
    return target;
}

void DeepLinkService::handleDeepLink(const QUrl& link) {
    const RouteUri parsed = RouteUri::parse(QLatin1String("/?") + link.query(QUrl::FullyEncoded));
    const QMap<QString, QString> query = parsed.queryParameters();
    if (link.hasQuery() && query.contains(QStringLiteral("cloud_files_imported"))) {
        bool isNumber = false;
        const int count = query.value(QStringLiteral("cloud_files_imported")).trimmed().toInt(&isNumber);
        emit m_cloudImports->imported(isNumber ? count : 0);
        return;
    }
    if (!m_navigator) {
        return;
    }
    const QString target = targetForLink(link, m_rewrite);
    if (target == m_navigator->currentLocation()) {
        logDeepLink(QStringLiteral("DeepLink: Already at ") + locationForLog(target) +
                    QStringLiteral(", skipping navigation"));
        return;
    }
    logDeepLink(QStringLiteral("DeepLink: Navigating to: ") + locationForLog(target) + QStringLiteral(" (from URI: ") +
                linkForLog(link) + QLatin1Char(')'));
    m_navigator->go(target);
}

}  // namespace calvora
