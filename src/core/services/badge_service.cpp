#include "core/services/badge_service.h"

#include <QVariantMap>

#include <algorithm>

namespace calvora {

UnityLauncherBadge::UnityLauncherBadge(std::shared_ptr<DBusLink> bus, const QString& desktopEntry,
                                       std::optional<QString> currentDesktop)
    : m_bus(std::move(bus)),
      m_appUri(QStringLiteral("application://") + desktopEntry),
      m_desktopShowsBadges(
          desktopShowsLauncherBadges(currentDesktop ? *currentDesktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP"))) {
}

bool UnityLauncherBadge::desktopShowsLauncherBadges(const QString& currentDesktop) {
    static const QStringList withBadges{QStringLiteral("unity"), QStringLiteral("kde"), QStringLiteral("budgie"),
                                        QStringLiteral("pantheon"), QStringLiteral("ubuntu")};
    const QStringList names = currentDesktop.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(names.begin(), names.end(), [](const QString& name) {
        return withBadges.contains(name.trimmed()) || name.trimmed().startsWith(QStringLiteral("budgie"));
    });
}

bool UnityLauncherBadge::isSupported() const {
    return m_desktopShowsBadges && m_bus && m_bus->isConnected();
}

void UnityLauncherBadge::setCount(int count) {
    if (!isSupported()) {
        return;
    }
    QDBusMessage update = QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                                     QStringLiteral("Update"));
    const qint64 shown = std::max(count, 0);
    QVariantMap properties;
    properties.insert(QStringLiteral("count"), shown);
    properties.insert(QStringLiteral("count-visible"), shown > 0);
    update << m_appUri << properties;
    m_bus->send(update);
}

BadgeService::BadgeService(std::shared_ptr<BadgeLayer> layer)
    : m_layer(layer ? std::move(layer) : std::make_shared<UnityLauncherBadge>()) {
}

void BadgeService::initialize() {
    m_supported = m_layer->isSupported();
}

void BadgeService::updateBadge(int count) {
    if (m_supported) {
        m_layer->setCount(count);
    }
}

void BadgeService::removeBadge() {
    if (m_supported) {
        m_layer->setCount(0);
    }
}

int badgeCount(std::optional<int> unreadMessages, std::optional<int> unreadNotifications) {
    return unreadMessages.value_or(0) + unreadNotifications.value_or(0);
}

int syncBadge(BadgeService& badge, std::optional<int> unreadMessages, std::optional<int> unreadNotifications) {
    const int count = badgeCount(unreadMessages, unreadNotifications);
    badge.updateBadge(count);
    return count;
}

}  // namespace calvora
