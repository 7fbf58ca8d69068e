#pragma once

#include "core/services/dbus_link.h"

#include <QString>

#include <memory>
#include <optional>

namespace calvora {

// Where the number of unread items can be shown on the program's launcher icon.
class BadgeLayer {
public:
    virtual ~BadgeLayer() = default;
    virtual bool isSupported() const = 0;
    // Shows `count`; a count of 0 hides the badge.
    virtual void setCount(int count) = 0;
};

// The launcher badge of the Unity launcher entry protocol: a
// com.canonical.Unity.LauncherEntry "Update" signal on the session bus, which Unity,
// KDE Plasma, Budgie, Pantheon's dock and Ubuntu's dock show. Other desktops have no
// badge, and nothing is sent there.
class UnityLauncherBadge final : public BadgeLayer {
public:
    static constexpr auto kInterface = "com.canonical.Unity.LauncherEntry";
    static constexpr auto kPath = "/com/calvora/LauncherEntry";

    // `currentDesktop` as in XDG_CURRENT_DESKTOP; none reads the environment.
    explicit UnityLauncherBadge(std::shared_ptr<DBusLink> bus = sessionBusLink(),
                                const QString& desktopEntry = QStringLiteral("calvora.desktop"),
                                std::optional<QString> currentDesktop = std::nullopt);

    bool isSupported() const override;
    void setCount(int count) override;

    // Whether a desktop named as in XDG_CURRENT_DESKTOP ("ubuntu:GNOME") shows badges.
    static bool desktopShowsLauncherBadges(const QString& currentDesktop);

private:
    std::shared_ptr<DBusLink> m_bus;
    QString m_appUri;
    bool m_desktopShowsBadges;
};

// The badge with the number of unread items. initialize() records whether the desktop
// shows one; updateBadge() and removeBadge() do nothing where it does not.
class BadgeService {
public:
    // Null: the Unity launcher badge on the session bus.
    explicit BadgeService(std::shared_ptr<BadgeLayer> layer = nullptr);

    void initialize();
    void updateBadge(int count);
    void removeBadge();

    bool isSupported() const { return m_supported; }

private:
    std::shared_ptr<BadgeLayer> m_layer;
    bool m_supported = false;
};

// The badge count: unread messages plus unread notifications, a count that is loading
// or failed (none) counting as 0.
int badgeCount(std::optional<int> unreadMessages, std::optional<int> unreadNotifications);
// Updates the badge with that count and gives it.
int syncBadge(BadgeService& badge, std::optional<int> unreadMessages, std::optional<int> unreadNotifications);

}  // namespace calvora
