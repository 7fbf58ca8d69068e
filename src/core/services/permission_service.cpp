#include "core/services/permission_service.h"

#include "core/async/detach.h"
#include "core/async/timeout.h"
#include "core/services/services_log.h"
#include "core/storage/preference_store.h"

#include <QGeoPositionInfoSource>
#include <QProcess>
#include <QStandardPaths>

#include <exception>

namespace calvora {

namespace {

QString permissionErrorText(const std::exception_ptr& error) {
    return QString::fromStdString(describeError(error));
}

class DesktopLocationPlatform final : public LocationPlatform {
public:
    QCoro::Task<LocationPermission> checkPermission() override { co_return currentPermission(); }
    QCoro::Task<LocationPermission> requestPermission() override { co_return currentPermission(); }

    QCoro::Task<bool> isLocationServiceEnabled() override {
        std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
        co_return source && source->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods &&
            source->error() == QGeoPositionInfoSource::NoError;
    }

    QCoro::Task<bool> openLocationSettings() override {
        const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
        const QString settings = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
        if (!desktop.contains(QLatin1String("gnome")) || settings.isEmpty()) {
            co_return false;
        }
        co_return QProcess::startDetached(settings, {QStringLiteral("location")});
    }

private:
    static LocationPermission currentPermission() {
        return QGeoPositionInfoSource::availableSources().isEmpty() ? LocationPermission::Denied
                                                                    : LocationPermission::WhileInUse;
    }
};

// A probe that fails counts as an absent capability.
QCoro::Task<bool> runCapabilityProbe(DeviceCapabilitiesService::Probe probe) {
    if (!probe) {
        co_return false;
    }
    try {
        auto probing = probe();
        co_return co_await probing;
    } catch (...) {
        co_return false;
    }
}

}  // namespace

PermissionState PermissionState::copyWith(std::optional<bool> locationAsked, std::optional<bool> notificationAsked,
                                          std::optional<bool> hasLocation, std::optional<bool> hasNotification,
                                          std::optional<bool> loading) const {
    PermissionState next = *this;
    next.locationPermissionAsked = locationAsked.value_or(locationPermissionAsked);
    next.notificationPermissionAsked = notificationAsked.value_or(notificationPermissionAsked);
    next.hasLocationPermission = hasLocation.value_or(hasLocationPermission);
    next.hasNotificationPermission = hasNotification.value_or(hasNotificationPermission);
    next.isLoading = loading.value_or(isLoading);
    return next;
}

bool isLocationPermissionGranted(LocationPermission permission) {
    return permission == LocationPermission::Always || permission == LocationPermission::WhileInUse;
}

QString locationPermissionName(LocationPermission permission) {
    switch (permission) {
        case LocationPermission::Denied:
            return QStringLiteral("denied");
        case LocationPermission::DeniedForever:
            return QStringLiteral("deniedForever");
        case LocationPermission::WhileInUse:
            return QStringLiteral("whileInUse");
        case LocationPermission::Always:
            return QStringLiteral("always");
        case LocationPermission::UnableToDetermine:
            break;
    }
    return QStringLiteral("unableToDetermine");
}

std::shared_ptr<LocationPlatform> desktopLocationPlatform() {
    static const auto platform = std::make_shared<DesktopLocationPlatform>();
    return platform;
}

PermissionNotifier::PermissionNotifier(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      m_deps(std::move(dependencies)),
      m_location(m_deps.location ? m_deps.location : desktopLocationPlatform()) {
}

bool PermissionNotifier::storedFlag(const PreferenceStore& preferences, const QString& key) {
    if (const auto flag = preferences.getBool(key)) {
        return *flag;
    }
    return preferences.getString(key) == QStringLiteral("true");
}

PermissionState PermissionNotifier::build() {
    m_state = PermissionState{};
    // Started without waiting; it only touches this holder while it is alive.
    detach(initializeState(), "permission state");
    return m_state;
}

void PermissionNotifier::setState(const PermissionState& state) {
    m_state = state;
    emit stateChanged(m_state);
}

QCoro::Task<> PermissionNotifier::initializeState() {
    QPointer<PermissionNotifier> self(this);
    const bool locationAsked =
        m_deps.preferences && storedFlag(*m_deps.preferences, QString::fromLatin1(kLocationAskedKey));
    const bool notificationAsked =
        m_deps.preferences && storedFlag(*m_deps.preferences, QString::fromLatin1(kNotificationAskedKey));
    const std::shared_ptr<LocationPlatform> location = m_location;
    bool hasLocation = false;
    try {
        auto checking = location->checkPermission();
        hasLocation = isLocationPermissionGranted(co_await checking);
    } catch (...) {
        logServicesDebug(QStringLiteral("Failed to check location permission: ") +
                         permissionErrorText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    try {
        const std::shared_ptr<PushMessagingClient> client = m_deps.push ? m_deps.push() : desktopPushMessaging();
        auto reading = client->notificationSettings();
        co_await reading;
    } catch (...) {
        logServicesDebug(QStringLiteral("Failed to check notification permission: ") +
                         permissionErrorText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    // A request answered while this was reading has already set its asked flag; what
    // was read before must not clear it.
    setState(PermissionState{locationAsked || m_state.locationPermissionAsked,
                             notificationAsked || m_state.notificationPermissionAsked, hasLocation, false, false});
}

QCoro::Task<bool> PermissionNotifier::requestLocationPermission() {
    QPointer<PermissionNotifier> self(this);
    if (m_deps.preferences) {
        m_deps.preferences->setBool(QString::fromLatin1(kLocationAskedKey), true);
    }
    setState(m_state.copyWith(true));
    const std::shared_ptr<LocationPlatform> location = m_location;
    auto requesting = location->requestPermission();
    const LocationPermission answer = co_await requesting;
    const bool granted = isLocationPermissionGranted(answer);
    if (self) {
        setState(m_state.copyWith(std::nullopt, std::nullopt, granted));
    }
    logServicesDebug(QStringLiteral("📍 Location permission result: ") + locationPermissionName(answer));
    co_return granted;
}

QCoro::Task<bool> PermissionNotifier::requestNotificationPermission() {
    QPointer<PermissionNotifier> self(this);
    logServicesDebug(QStringLiteral("🔔 PermissionNotifier.requestNotificationPermission: start"));
    if (m_deps.preferences) {
        m_deps.preferences->setBool(QString::fromLatin1(kNotificationAskedKey), true);
    }
    try {
        const std::shared_ptr<PushMessagingClient> client = m_deps.push ? m_deps.push() : desktopPushMessaging();
        auto reading = client->notificationSettings();
        co_await reading;
    } catch (...) {
        logServicesDebug(QStringLiteral("🔔 Could not read OS notification settings: ") +
                         permissionErrorText(std::current_exception()));
    }
    bool granted = false;
    try {
        if (!m_deps.requestNotifications) {
            throw PushUnavailableError();
        }
        auto requesting = withTimeout(m_deps.requestNotifications(), kNotificationRequestLimit,
                                      "Notification permission request timed out",
                                      m_deps.timers ? *m_deps.timers : TimerSource::system());
        co_await requesting;
        granted = true;
        logServicesDebug(QStringLiteral("🔔 Notification permission requested after login"));
    } catch (...) {
        logServicesDebug(QStringLiteral("❌ Failed to request notification permission: ") +
                         permissionErrorText(std::current_exception()));
    }
    if (self) {
        setState(m_state.copyWith(std::nullopt, true, std::nullopt, granted));
    }
    co_return granted;
}

QCoro::Task<bool> PermissionNotifier::openLocationServiceSettings() {
    const std::shared_ptr<LocationPlatform> location = m_location;
    auto opening = location->openLocationSettings();
    co_return co_await opening;
}

QCoro::Task<bool> PermissionNotifier::isLocationServiceEnabled() {
    const std::shared_ptr<LocationPlatform> location = m_location;
    auto asking = location->isLocationServiceEnabled();
    co_return co_await asking;
}

DeviceCapabilitiesService::Probes DeviceCapabilitiesService::desktopProbes() {
    const Probe none = []() -> QCoro::Task<bool> { co_return false; };
    return Probes{none, none, none, none};
}

DeviceCapabilitiesService::DeviceCapabilitiesService(Probes probes)
    : m_probes(std::move(probes)), m_cache(std::make_shared<std::optional<QMap<QString, bool>>>()) {
}

QCoro::Task<QMap<QString, bool>> DeviceCapabilitiesService::detectCapabilities() {
    const auto cache = m_cache;
    if (cache->has_value()) {
        QMap<QString, bool> cached = cache->value();
        co_return cached;
    }
    const Probes probes = m_probes;
    const QStringList names{QStringLiteral("hasCamera"), QStringLiteral("hasAR"), QStringLiteral("hasLiDAR"),
                            QStringLiteral("hasMLKit")};
    const std::vector<Probe> probeList{probes.camera, probes.ar, probes.lidar, probes.mlKit};
    QMap<QString, bool> capabilities;
    for (std::size_t i = 0; i < probeList.size(); ++i) {
        auto probing = runCapabilityProbe(probeList[i]);
        const bool present = co_await probing;
        capabilities.insert(names.at(static_cast<qsizetype>(i)), present);
    }
    if (!cache->has_value()) {
        *cache = capabilities;
    }
    QMap<QString, bool> result = cache->value();
    co_return result;
}

QCoro::Task<> HapticService::lightImpact() {
    co_return;
}

QCoro::Task<> HapticService::mediumImpact() {
    co_return;
}

QCoro::Task<> HapticService::selectionClick() {
    co_return;
}

QCoro::Task<> HapticService::error() {
    co_return;
}

QCoro::Task<> AppReviewService::onQuoteSent() {
    co_return;
}

QCoro::Task<> AppReviewService::onPaymentReceived() {
    co_return;
}

Json GtagService::signupSource() {
    return Json{{"platform", "linux"}};
}

QString GtagService::signupSourceJson() {
    return QString::fromStdString(signupSource().dump());
}

}  // namespace calvora
