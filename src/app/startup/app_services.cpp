#include "app/startup/app_services.h"

#include "core/cache/local_cache_service.h"
#include "core/crash/crash_reporter.h"
#include "core/navigation/app_state_tracker.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "core/navigation/shell_backend_hooks.h"
#include "core/network/backend_client_hooks.h"
#include "core/pdf/pdf_fonts.h"
#include "presentation/common/routing/route_not_found_page.h"
#include "core/services/badge_service.h"
#include "session/services/ticket_context_service.h"
#include "core/storage/key_value_store.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "core/storage/storage_paths.h"
#include "core/theme/app_theme_notifier.h"
#include "core/utils/finite_json.h"
#include "presentation/common/views/program_asset_root.h"
#include "presentation/common/shell/facility_scope_cache.h"
#include "presentation/common/shell/project_facility_preference_cache.h"
#include "presentation/common/shell/screen_tracker.h"
#include "app/startup/app_info.h"
#include "app/startup/app_preferences.h"
#include "app/startup/app_retry_policy.h"
#include "app/startup/locale_notifier.h"
#include "app/startup/startup_log.h"

#include <QCoreApplication>
#include <QDebug>

namespace calvora {

void openPreferenceStore(AppStores& stores) {
    if (!stores.preferences) {
        stores.preferences = std::make_shared<PreferenceStore>();
    }
}

StartupFacilityCaches makeStartupFacilityCaches(std::shared_ptr<AppStores> stores) {
    // The store is opened by an earlier start-up step; the caches ask for it when they load.
    auto opener = [stores] { return stores->preferences; };
    return {std::make_shared<FacilityScopeCache>(opener), std::make_shared<ProjectFacilityPreferenceCache>(opener)};
}

std::vector<Override> facilityCacheOverrides(const StartupFacilityCaches& caches) {
    return {facilityScopeCacheProvider.overrideWithValue(caches.scope),
            projectFacilityPreferenceCacheProvider.overrideWithValue(caches.project)};
}

void openKeyValueStore(AppStores& stores) {
    if (stores.keyValueStore) {
        return;
    }
    auto store = std::make_shared<KeyValueStore>();
    if (store->open(QString::fromLatin1(KeyValueStore::kDefaultName), defaultDataDirectory())) {
        stores.keyValueStore = std::move(store);
    } else {
        logStartupWarning(QStringLiteral("[Startup] Key-value store not opened: ") + store->lastError());
    }
}

std::vector<Override> assetDirectoryOverrides(const QString& projectDirectory) {
    if (projectDirectory.isEmpty()) {
        return {};
    }
    return {pdfFontsProvider.overrideWith([projectDirectory](Ref) {
                return std::make_shared<PdfFonts>(PdfFonts::directoryReader(projectDirectory));
            }),
            programAssetRootProvider.overrideWithValue(projectDirectory)};
}

void connectBackendClientHooks(ProviderContainer& container) {
    BackendClientHooks& hooks = *container.read(backendClientHooksProvider);
    connectShellToBackendClient(hooks, container.read(appStateTrackerProvider),
                                container.read(maintenanceModeManagerProvider));
    ScreenTracker::connectToBackendClient(hooks, container.read(screenTrackerProvider));
    FacilityScopeCache::connectToBackendClient(hooks, container.read(facilityScopeCacheProvider));
    hooks.localeHeader = [header = container.read(localeHeaderCacheProvider)] { return header->cached(); };
    container.read(ticketContextServiceProvider)->setAppInfoSource([info = container.read(appInfoProvider)] {
        return AppInfoSnapshot{info->version(), info->buildNumber(), info->device()};
    });
}

namespace {

QCoro::Task<> loadFacilityScope(std::shared_ptr<FacilityScopeCache> cache) {
    QCoro::Task<std::optional<QString>> loading = cache->load();
    co_await loading;
}

QCoro::Task<> loadProjectFacility(std::shared_ptr<ProjectFacilityPreferenceCache> cache) {
    cache->load();
    co_return;
}

QCoro::Task<> preloadThemeInto(std::shared_ptr<AppStores> stores) {
    QCoro::Task<ThemeState> loading = AppThemeNotifier::preloadTheme(stores->preferences);
    stores->preloadedTheme = co_await loading;
}

}  // namespace

QList<ParallelStartupStep> appParallelSteps(std::shared_ptr<AppStores> stores, const StartupFacilityCaches& caches,
                                            std::shared_ptr<AppInfo> appInfo) {
    using namespace std::chrono_literals;
    QList<ParallelStartupStep> steps;
    steps.append({.run = [appInfo]() -> QCoro::Task<> {
                      appInfo->load();
                      co_return;
                  },
                  .limit = std::nullopt,
                  .successLine = QStringLiteral("[Startup] AppInfo OK"),
                  .timeoutLine = {},
                  .errorPrefix = QStringLiteral("AppInfo error: ")});
    steps.append({.run = [stores] { return preloadThemeInto(stores); },
                  .limit = Milliseconds(5000),
                  .successLine = QStringLiteral("[Startup] PreloadTheme OK"),
                  .timeoutLine = QStringLiteral("PreloadTheme timeout - continuing startup"),
                  .errorPrefix = QStringLiteral("PreloadTheme error: ")});
    steps.append({.run = [cache = caches.scope] { return loadFacilityScope(cache); },
                  .limit = Milliseconds(5000),
                  .successLine = QStringLiteral("[Startup] FacilityScopeCache OK"),
                  .timeoutLine = QStringLiteral("FacilityScopeCache timeout - continuing startup"),
                  .errorPrefix = QStringLiteral("FacilityScopeCache error: ")});
    steps.append({.run = [cache = caches.project] { return loadProjectFacility(cache); },
                  .limit = Milliseconds(5000),
                  .successLine = QStringLiteral("[Startup] ProjectFacilityPreferenceCache OK"),
                  .timeoutLine = QStringLiteral("ProjectFacilityPreferenceCache timeout - continuing startup"),
                  .errorPrefix = QStringLiteral("ProjectFacilityPreferenceCache error: ")});
    // This desktop build has no Firebase client: the step completes at once.
    steps.append({.run = []() -> QCoro::Task<> { co_return; },
                  .limit = Milliseconds(8000),
                  .successLine = QStringLiteral("[Startup] Firebase OK"),
                  .timeoutLine = QStringLiteral("Firebase initialization timeout - continuing startup"),
                  .errorPrefix = QStringLiteral("Firebase error: ")});
    steps.append({.run = []() -> QCoro::Task<> {
                      logStartup(QStringLiteral("[Startup] Iniciando BadgeService..."));
                      BadgeService badge;
                      badge.initialize();
                      badge.removeBadge();
                      co_return;
                  },
                  .limit = std::nullopt,
                  .successLine = QStringLiteral("[Startup] BadgeService OK"),
                  .timeoutLine = {},
                  .errorPrefix = QStringLiteral("Badge service initialization error: ")});
    return steps;
}

ContainerOptions appContainerOptions(const AppStores& stores) {
    ContainerOptions options;
    // The program's container runs on the system's timers, as does its maintenance mode.
    useAppMaintenance(options, std::make_shared<MaintenanceModeManager>());
    if (stores.preferences) {
        options.overrides.push_back(preferenceStoreProvider.overrideWithValue(stores.preferences));
    }
    if (stores.preloadedTheme) {
        options.overrides.push_back(preloadedThemeProvider.overrideWithValue(stores.preloadedTheme));
    }
    std::shared_ptr<KeyValueStore> keyValueStore = stores.keyValueStore;
    options.overrides.push_back(localCacheServiceProvider.overrideWith([keyValueStore](Ref) {
        LocalCacheService::Options cacheOptions;
        cacheOptions.store = keyValueStore;
        return std::make_shared<LocalCacheService>(std::move(cacheOptions));
    }));
    return options;
}

RouteMissReporter routeMissesToCrashReporter() {
    return [](const RouteMissReport& report) {
        // The crash reporter is the process's one (it owns the process's crash handling).
        CrashReporter& reporter = CrashReporter::instance();
        if (reporter.isEnabled()) {
            reporter.captureMessage(report.message, report.tags, report.context);
        }
    };
}

std::function<void(const QString& message)> nonFiniteDrawingsToCrashReporter() {
    return [](const QString& message) {
        // The crash reporter is the process's one (it owns the process's crash handling).
        CrashReporter& reporter = CrashReporter::instance();
        if (reporter.isEnabled()) {
            reporter.captureMessage(message);
        } else {
            qWarning().noquote() << message;
        }
    };
}

QCoro::Task<> startAppCrashReporter(std::function<void()> appRunner) {
    CrashReporterOptions options;
    options.dsn = EnvConfig::crashReportDsn();
    options.environment = EnvConfig::crashReportEnvironment();
    options.tracesSampleRate = 0.2;
    options.release = QCoreApplication::applicationVersion();
    QCoro::Task<> starting = CrashReporter::instance().start(std::move(options), std::move(appRunner));
    co_await starting;
}

}  // namespace calvora
