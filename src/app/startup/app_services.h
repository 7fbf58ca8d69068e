#pragma once

// The program's services as start-up prepares them: the stores, the backend client's
// hooks, the parallel preparation steps, the state container's options and the crash
// reporter. Used by the application's entry (app.cpp).

#include "core/state/provider_container.h"
#include "app/startup/startup_sequence.h"
#include "presentation/common/routing/route_not_found_page.h"
#include "core/theme/theme_state.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <vector>
#include <optional>

namespace calvora {

class AppInfo;
class ProviderContainer;
class KeyValueStore;
class PreferenceStore;
class FacilityScopeCache;
class ProjectFacilityPreferenceCache;

// The stores start-up opens before the root view's container exists; start-up keeps them
// and hands them to that container (appContainerOptions), which holds them from then on.
struct AppStores {
    std::shared_ptr<PreferenceStore> preferences;
    // Open, or null when it could not be opened (another copy holds it, a broken disk).
    std::shared_ptr<KeyValueStore> keyValueStore;
    // The theme the preferences hold, once the preload step has read it.
    std::optional<ThemeState> preloadedTheme;
};

// Opens the device's preference store into `stores` (once) and hands it to the holders
// that keep their own (the language header, the facility caches).
void openPreferenceStore(AppStores& stores);
// Opens the embedded key-value store in the data directory into `stores` (logged when it
// cannot).
void openKeyValueStore(AppStores& stores);

// The container's overrides for the program's asset directory, the engine's project
// directory ("data"; none without one): the asset root of the logos and the document fonts
// read from there.
std::vector<Override> assetDirectoryOverrides(const QString& projectDirectory);

// Fills the backend client's `hooks` (the container's backendClientHooksProvider): the app
// state and maintenance, the screen, the language and the active facility; and gives the
// support tickets the program's version (the container's appInfoProvider).
void connectBackendClientHooks(ProviderContainer& container);

// The facility caches start-up loads before the root view's container starts; the
// container is then given these (facilityCacheOverrides).
struct StartupFacilityCaches {
    std::shared_ptr<FacilityScopeCache> scope;
    std::shared_ptr<ProjectFacilityPreferenceCache> project;
};
// Both caches on the program's preference store (in `stores`), opened when they first load.
StartupFacilityCaches makeStartupFacilityCaches(std::shared_ptr<AppStores> stores);
// The container's overrides that hand it `caches`.
std::vector<Override> facilityCacheOverrides(const StartupFacilityCaches& caches);

// The parallel preparation steps of start-up: app information (loaded into `appInfo`),
// theme preload (from and into `stores`), the two facility caches (`caches`), Firebase
// (nothing to do on this desktop build) and the launcher badge.
QList<ParallelStartupStep> appParallelSteps(std::shared_ptr<AppStores> stores, const StartupFacilityCaches& caches,
                                            std::shared_ptr<AppInfo> appInfo);

// The options of the program's one container: the maintenance mode with the retry policy
// that reads it, the stores start-up opened in place of the providers' own and the
// preloaded theme.
ContainerOptions appContainerOptions(const AppStores& stores);

// The route-miss pages' reporter (routeMissReporterProvider): the crash reporter's
// messages once it is enabled, nothing before.
RouteMissReporter routeMissesToCrashReporter();

// The report of the container's non-finite drawing reporter (nonFiniteDrawingReporterProvider):
// the crash reporter's messages once it is enabled, a logged warning before.
std::function<void(const QString& message)> nonFiniteDrawingsToCrashReporter();

// Starts the crash reporter with the program's options; runs `appRunner` once started.
QCoro::Task<> startAppCrashReporter(std::function<void()> appRunner);

}  // namespace calvora
