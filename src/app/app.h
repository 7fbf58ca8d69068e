#pragma once

// The root view of the program and the application's entry.
//
// TovrelApp owns the one state container and everything that belongs to no screen: the
// URL router with its gates (shown through a RouterView on the glass background), the
// theme and the language, the keyboard shortcuts, the maintenance overlay and the seasonal
// decoration over every page, the native splash's removal and the self-update check after
// it, the usage session and the silent user refresh that follow the session and the
// window, the seasonal theme offer, the automatic error tickets, deep links, and the reset
// of every per-user holder when the signed-in user or company changes.

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "app/navigation/maintenance_overlay.h"
#include "core/theme/seasonal_drifter.h"
#include "core/state/provider_container.h"
#include "app/startup/error_ticket_batch.h"

class QVBoxLayout;

namespace calvora {

namespace engine {
class EngineContext;
}

class AppDeepLinks;
struct AppThemeData;
class AppRouting;
class AppScreenRegistry;
class DeepLinkSource;
class LocalizationScope;
class PermissionNotifier;
class PreferenceStore;
class ProviderConsumer;
class Router;
class RouterView;
class SessionTrackingService;
class UserScopeGuard;
struct AuthState;
struct UserSettings;
struct Season;
struct ThemeState;

class TovrelApp : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kSplashFallback{12000};
    static constexpr Milliseconds kUpdateCheckDelay{3000};
    static constexpr qint64 kAuthRefreshSpacingMs = 60000;

    struct Options {
        // The state container's options (retry policy, overrides).
        ContainerOptions container{};
        // The device's preference store (the permission flags, the seasonal offer, the
        // error keys); none: the one the container's preferenceStoreProvider gives.
        std::shared_ptr<PreferenceStore> preferences{};
        // Where links from outside arrive while the program runs; may be null.
        DeepLinkSource* linkSource = nullptr;
        // Null: the container's appScreenRegistryProvider.
        AppScreenRegistry* screens = nullptr;
        // Timers of the splash fallback, the update check and the error batch; null: the system's.
        TimerSource* timers = nullptr;
        // Whether the self-update check runs after the splash.
        bool checkForUpdates = true;
        // Files an automatic error ticket; empty: POST "/support/tickets" on the backend client.
        ErrorTicketBatch::TicketSender ticketSender{};
        // Today's local date and time (the season shown and offered); empty: the system clock.
        std::function<QDateTime()> clock{};
    };

    explicit TovrelApp(Options options, QWidget* parent = nullptr);
    ~TovrelApp() override;

    ProviderContainer& container() const { return *container_; }
    Router& router() const;
    AppRouting& routing() const { return *routing_; }
    RouterView* routerView() const { return routerView_; }
    ErrorTicketBatch& errorTickets() const { return *errorTickets_; }

    bool splashRemoved() const { return splashRemoved_; }
    bool updateCheckStarted() const { return updateCheckStarted_; }
    bool sessionActive() const { return sessionActive_; }
    bool maintenanceActive() const { return maintenanceActive_; }
    MaintenanceOverlay* maintenanceOverlay() const { return maintenanceOverlay_; }
    SeasonalDrifter* seasonalDrifter() const { return drifter_; }
    QWidget* seasonalOfferBanner() const { return offerBanner_; }

    // The window's life: resumed (active), inactive, or hidden.
    enum class Lifecycle { resumed, inactive, paused };
    void lifecycleChanged(Lifecycle state);

    // The native splash goes (once per process) and the update check follows 3 s later.
    void removeSplashNow();

    // The root view of the running program, if any.
    static TovrelApp* current();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildView();
    void applyThemeState(const ThemeState& state);
    void showSeason(const std::optional<Season>& season);
    void setMaintenanceActive(bool active);
    void removeSplashIfReady(const AuthState& session);
    void sessionChanged(const AuthState& next);
    void userSettingsChanged(const UserSettings& settings);
    void syncCustomThemeColor(const Json& customTheme);
    void startSignedInWork();
    void endSignedInWork();
    void refreshAuthOnResume();
    void maybeOfferSeasonal();
    void showSeasonalOffer(const Season& season);
    void stackOverlays();
    QCoro::Task<> checkForWindowsUpdates();

    Options options_;
    TimerSource& timers_;
    // The view's own waits (the update check's): they end with the view, whose end may
    // come when no event loop runs again.
    std::shared_ptr<TimerScope> ownWaits_;
    std::unique_ptr<ProviderContainer> container_;
    std::shared_ptr<PreferenceStore> preferences_;
    LocalizationScope* localization_ = nullptr;
    // The holder of permissionProvider, kept alive by the watch while the view lives.
    std::shared_ptr<PermissionNotifier> permissions_;
    ProviderSubscription permissionsWatch_;
    // Keeps the launcher badge following the unread counts.
    ProviderSubscription badgeSync_;
    AppRouting* routing_ = nullptr;
    RouterView* routerView_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    ProviderConsumer* consumer_ = nullptr;
    UserScopeGuard* userScopeGuard_ = nullptr;
    AppDeepLinks* deepLinks_ = nullptr;
    QPointer<MaintenanceOverlay> maintenanceOverlay_;
    QPointer<SeasonalDrifter> drifter_;
    QPointer<QFrame> offerBanner_;
    std::unique_ptr<ErrorTicketBatch> errorTickets_;
    std::shared_ptr<SessionTrackingService> sessionTracking_;
    TimerHandle splashFallback_;
    std::optional<qint64> lastAuthRefreshMs_;
    QString appliedSeasonId_;
    // What this view last gave the application (palette, style sheet, font scale), so an
    // unchanged theme is not applied again; a new view always applies its own.
    std::shared_ptr<const AppThemeData> appliedTheme_;
    double appliedFontScale_ = 1.0;
    std::shared_ptr<bool> alive_;

    bool splashRemoved_ = false;
    bool updateCheckStarted_ = false;
    bool settingsApplied_ = false;
    bool sessionActive_ = false;
    bool maintenanceActive_ = false;
};

// The application's entry, run once by the engine each time it starts.
void appMain(engine::EngineContext& context);

}  // namespace calvora
