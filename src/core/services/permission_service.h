#pragma once

#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "platform/push_messaging.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

class PreferenceStore;

// Whether the user was asked for location and notification permission, and whether
// each was granted.
struct PermissionState {
    bool locationPermissionAsked = false;
    bool notificationPermissionAsked = false;
    bool hasLocationPermission = false;
    bool hasNotificationPermission = false;
    bool isLoading = true;

    PermissionState copyWith(std::optional<bool> locationPermissionAsked = std::nullopt,
                             std::optional<bool> notificationPermissionAsked = std::nullopt,
                             std::optional<bool> hasLocationPermission = std::nullopt,
                             std::optional<bool> hasNotificationPermission = std::nullopt,
                             std::optional<bool> isLoading = std::nullopt) const;

    bool operator==(const PermissionState&) const = default;
};

// The platform's answer about location permission.
enum class LocationPermission { Denied, DeniedForever, WhileInUse, Always, UnableToDetermine };

// Always and while in use count as granted.
bool isLocationPermissionGranted(LocationPermission permission);
QString locationPermissionName(LocationPermission permission);

// The platform's location service and its permission.
class LocationPlatform {
public:
    virtual ~LocationPlatform() = default;
    virtual QCoro::Task<LocationPermission> checkPermission() = 0;
    virtual QCoro::Task<LocationPermission> requestPermission() = 0;
    virtual QCoro::Task<bool> isLocationServiceEnabled() = 0;
    // Opens the system's location settings; false when there is nothing to open.
    virtual QCoro::Task<bool> openLocationSettings() = 0;
};

// The desktop answers as it allows: it has no per-program location prompt, so a
// program may use location exactly when a positioning source is installed (GeoClue on
// Linux desktops); that source being usable is the location service being on. GNOME's
// location settings can be opened; other desktops have none to open.
std::shared_ptr<LocationPlatform> desktopLocationPlatform();

// Asks the notification service to register for push with the permission prompt
// (NotificationService::initialize with askPermission on).
using NotificationPermissionRequest = std::function<QCoro::Task<>()>;

// The permission state holder the permission screens drive. Each new life starts from
// the initial state (loading) and reads the stored asked flags again; the granted flags
// are asked of the platform each time.
class PermissionNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr auto kLocationAskedKey = "location_permission_asked";
    static constexpr auto kNotificationAskedKey = "notification_permission_asked";
    // How long the notification request may take before it counts as refused.
    static constexpr Milliseconds kNotificationRequestLimit{8000};

    struct Dependencies {
        PreferenceStore* preferences = nullptr;      // required
        std::shared_ptr<LocationPlatform> location;  // null: the desktop's
        PushMessagingProvider push;                  // empty: the desktop's (none)
        NotificationPermissionRequest requestNotifications;
        TimerSource* timers = nullptr;  // null: the system timers
    };

    explicit PermissionNotifier(Dependencies dependencies, QObject* parent = nullptr);

    // The initial state; starts reading the flags and the platform without waiting.
    PermissionState build();
    const PermissionState& state() const { return m_state; }

    QCoro::Task<bool> requestLocationPermission();
    QCoro::Task<bool> requestNotificationPermission();
    QCoro::Task<bool> openLocationServiceSettings();
    QCoro::Task<bool> isLocationServiceEnabled();

    // A stored asked flag counts as set when it is the boolean true or the text "true".
    static bool storedFlag(const PreferenceStore& preferences, const QString& key);

signals:
    void stateChanged(const calvora::PermissionState& state);

private:
    QCoro::Task<> initializeState();
    void setState(const PermissionState& state);

    Dependencies m_deps;
    std::shared_ptr<LocationPlatform> m_location;
    PermissionState m_state;
};

// Which measuring aids the device has: "hasCamera", "hasAR", "hasLiDAR", "hasMLKit".
class DeviceCapabilitiesService {
public:
    using Probe = std::function<QCoro::Task<bool>()>;
    struct Probes {
        Probe camera;
        Probe ar;
        Probe lidar;
        Probe mlKit;
    };

    // The desktop build has no camera capture, AR, LiDAR or on-device ML: every probe
    // answers false.
    static Probes desktopProbes();

    explicit DeviceCapabilitiesService(Probes probes = desktopProbes());

    // Probed once per service object, then answered from the cache.
    QCoro::Task<QMap<QString, bool>> detectCapabilities();

private:
    Probes m_probes;
    std::shared_ptr<std::optional<QMap<QString, bool>>> m_cache;
};

// Short haptic signals; the desktop has no haptic device, so each completes at once.
class HapticService {
public:
    HapticService() = delete;
    static QCoro::Task<> lightImpact();
    static QCoro::Task<> mediumImpact();
    static QCoro::Task<> selectionClick();
    static QCoro::Task<> error();
};

// Hooks for an app-store review prompt; the desktop has no store prompt and keeps no
// counter.
class AppReviewService {
public:
    AppReviewService() = delete;
    static constexpr auto kQuotesSentCounter = "review_quotes_sent";
    static constexpr int kQuotesSentThreshold = 3;
    static constexpr auto kPaymentsReceivedCounter = "review_payments_received";
    static constexpr int kPaymentsReceivedThreshold = 1;
    static QCoro::Task<> onQuoteSent();
    static QCoro::Task<> onPaymentReceived();
};

// The sign-up source sent when a company is created.
class GtagService {
public:
    GtagService() = delete;
    // {"platform": "linux"}
    static Json signupSource();
    // The same as JSON text, for the "signup_source" field.
    static QString signupSourceJson();
};

}  // namespace calvora
