#include "app/app.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <variant>

#include "core/async/delay.h"
#include "core/async/detach.h"
#include "app/feature_screens.h"
#include "app/navigation/app_deep_links.h"
#include "core/navigation/app_state_tracker.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "app/navigation/maintenance_overlay.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/network/timezone_header_cache.h"
#include "core/network/unexpected_error_manager.h"
#include "app/routes/app_router.h"
#include "core/router/router_view.h"
#include "core/services/image_picker_service.h"
#include "core/services/link_instance_channel.h"
#include "core/services/scheme_handler_registration.h"
#include "app/badge/badge_sync_provider.h"
#include "core/services/service_providers.h"
#include "session/services/billing_freshness_service.h"
#include "session/services/screenshot_service.h"
#include "session/services/session_tracking_service.h"
#include "session/services/ticket_context_service.h"
#include "core/shortcuts/global_shortcuts.h"
#include "core/state/consumer.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_theme_notifier.h"
#include "core/theme/seasonal_drifter.h"
#include "core/theme/seasonal_theme.h"
#include "core/theme/theme_application.h"
#include "core/timezone/timezone_service.h"
#include "platform/windows_update_service.h"
#include "engine/engine.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "core/format/clock_preference.h"
#include "core/theme/theme_presets.h"
#include "presentation/common/scaffold/app_shell_views.h"
#include "presentation/common/scaffold/shell_view_hooks.h"
#include "presentation/common/scaffold/shortcut_views.h"
#include "platform/views/windows_update_dialog.h"
#include "presentation/common/shell/facility_scope_cache.h"
#include "presentation/common/shell/project_facility_preference_cache.h"
#include "presentation/common/shell/screen_tracker.h"
#include "presentation/common/shell/user_scope_reset.h"
#include "presentation/common/views/glass_page_transitions.h"
#include "presentation/common/views/glass_surfaces.h"
#include "presentation/common/views/navigation_pulse.h"
#include "session/auth/auth_provider.h"
#include "session/auth/session_services.h"
#include "presentation/common/routing/access_denied_wall.h"
#include "data/datasources/auth/auth_data_source.h"
#include "data/datasources/company/access_request_data_source.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/shell/workspace_routing.h"
#include "presentation/common/overlay/fallback_router.h"
#include "presentation/common/account_kit/services/account_screen_services.h"
#include "presentation/features/onboarding/providers/permission_state_provider.h"
#include "presentation/features/settings/providers/user_settings_provider.h"
#include "app/startup/app_info.h"
#include "app/startup/app_preferences.h"
#include "app/startup/app_services.h"
#include "app/startup/intro_splash.h"
#include "app/startup/locale_detector.h"
#include "presentation/features/notifications/providers/unread_notifications_count_provider.h"
#include "app/startup/locale_notifier.h"
#include "app/startup/notification_navigation.h"
#include "app/startup/open_created_record.h"
#include "core/utils/finite_json.h"
#include "app/startup/startup_log.h"
#include "app/startup/startup_sequence.h"
#include "app/startup/startup_texts.h"

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcRoot, "calvora.root")

// Coroutines log through these (see services_log.h for why).
void logRoot(const QString& message) {
    qCDebug(lcRoot).noquote() << message;
}

// Process-wide on purpose: the slots wired once per process (wireProcessOnce) have no
// container of their own and reach the running program's through its root view.
QPointer<TovrelApp>& currentRoot() {
    static QPointer<TovrelApp> root;
    return root;
}

// The platform's own light or dark preference, read before the program's first theme
// replaced the application palette. Process-wide on purpose: the palette it is read from is
// the application's, and after the first theme it no longer tells the platform's choice.
bool& platformPrefersDark() {
    static bool dark = false;
    return dark;
}

void notePlatformBrightness() {
    static bool noted = false;
    if (noted || !qApp) {
        return;
    }
    noted = true;
    platformPrefersDark() = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QPixmap seasonIconPixmap(const Season& season, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSeasonIcon(painter, season.icon, QRectF(0, 0, size, size), season.color);
    return pixmap;
}

QCoro::Task<> filingTicket(std::shared_ptr<ApiClient> api, Json fields) {
    QCoro::Task<Response> posting = api->post(QStringLiteral("/support/tickets"), RequestData(std::move(fields)));
    co_await posting;
}

}  // namespace

TovrelApp* TovrelApp::current() {
    return currentRoot().data();
}

TovrelApp::TovrelApp(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      timers_(options_.timers ? *options_.timers : TimerSource::system()),
      ownWaits_(std::make_shared<TimerScope>(timers_)),
      alive_(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("appRootView"));
    setFocusPolicy(Qt::StrongFocus);
    currentRoot() = this;
    notePlatformBrightness();

    if (options_.preferences) {
        // One store for the view and the container's holders (the permission flags among them).
        options_.container.overrides.push_back(preferenceStoreProvider.overrideWithValue(options_.preferences));
    }
    container_ = std::make_unique<ProviderContainer>(options_.container);
    attachContainer(this, *container_);
    // Before the backend client is first made.
    connectBackendClientHooks(*container_);
    preferences_ = options_.preferences ? options_.preferences : container_->read(preferenceStoreProvider);
    localization_ = new LocalizationScope(Locale(), this);

    // The routers' gates read the permission state for the whole run: the watch keeps the
    // container's one holder alive, the one the permission screens drive.
    permissionsWatch_ = container_->listen(permissionProvider, [](const auto&, const auto&) {});
    permissions_ = container_->read(permissionProvider);
    // The page frame around the pages of the shell route, before the first router.
    installAppShellViews({.container = container_.get(), .screens = options_.screens});
    // The picture picker tells of an unreadable picture with the shell's snack message.
    container_->read(imagePickerServiceProvider)->setNotice([](QWidget* view, const QString& text) {
        SnackBarHelper::showInfo(view, text);
    });

    AppRoutingOptions routingOptions;
    routingOptions.container = container_.get();
    routingOptions.permissions = permissions_.get();
    routingOptions.screens = options_.screens;
    routingOptions.reportLocation = [screenTracker = container_->read(screenTrackerProvider)](const QString& location) {
        screenTracker->updateFromRoute(location);
        logRoot(QStringLiteral("[Root] Location: ") + redactedLocation(location));
    };
    routingOptions.observers.push_back(container_->read(navigationPulseProvider).get());
    routing_ = new AppRouting(std::move(routingOptions), this);
    // Workspace tabs get their routers from the same routing, through the same gates.
    attachWorkspaceRouting(container_->notifier(workspaceRoutingProvider), *routing_);
    buildView();

    // The launcher badge the program clears on every return to the foreground.
    container_->read(badgeServiceProvider)->initialize();
    // The badge follows the unread messages and notifications while the view lives.
    badgeSync_ = container_->listen(badgeSyncProvider, [](const auto&, const auto&) {});
    // The usage session and the money freshness live as long as the view.
    sessionTracking_ = container_->read(sessionTrackingServiceProvider);
    container_->read(billingFreshnessServiceProvider);

    std::weak_ptr<bool> alive = alive_;
    splashFallback_ = timers_.start(kSplashFallback, [this, alive] {
        if (auto living = alive.lock(); living && *living && !splashRemoved_) {
            removeSplashNow();
        }
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        switch (state) {
            case Qt::ApplicationActive:
                lifecycleChanged(Lifecycle::resumed);
                break;
            case Qt::ApplicationInactive:
                lifecycleChanged(Lifecycle::inactive);
                break;
            default:
                lifecycleChanged(Lifecycle::paused);
                break;
        }
    });

    // Automatic error tickets.
    ErrorTicketBatch::TicketSender sender = options_.ticketSender;
    if (!sender) {
        ProviderContainer* container = container_.get();
        sender = [container](Json fields) {
            return filingTicket(container->read(apiClientProvider), std::move(fields));
        };
    }
    errorTickets_ = std::make_unique<ErrorTicketBatch>(preferences_, std::move(sender), timers_);
    QTimer::singleShot(0, this, [this] { errorTickets_->loadReportedErrorKeys(); });
    QPointer<TovrelApp> self(this);
    container_->read(unexpectedErrorManagerProvider)
        ->setOnUnexpectedError([self](const UnexpectedErrorContext& context) {
            if (self) {
                self->errorTickets_->onUnexpectedError(context);
            }
        });
    container_->read(maintenanceModeManagerProvider)->setOnMaintenanceChanged([self](bool active) {
        if (self) {
            self->setMaintenanceActive(active);
        }
    });

    deepLinks_ = new AppDeepLinks(router(), options_.linkSource, container_->read(cloudFilesImportedProvider), this);
    deepLinks_->setUpAfterFirstFrame();

    // Another user or company: nothing cached for the previous one may show.
    userScopeGuard_ = new UserScopeGuard(*container_, this);

    consumer_ = new ProviderConsumer(this, *container_);
    consumer_->bind([this](ConsumerRef& ref) { applyThemeState(ref.watch(appThemeProvider)); });
    consumer_->bind([this](ConsumerRef& ref) { localization_->setLocale(ref.watch(localeProvider).locale); });
    consumer_->bind([this](ConsumerRef& ref) {
        const AuthState& session = ref.watch(authProvider);
        removeSplashIfReady(session);
        if (session.isAuthenticated() && !sessionActive_) {
            // A session already signed in when the view first builds: the listener below
            // never fires for it.
            QTimer::singleShot(0, this, [this] {
                if (!sessionActive_ && container_->read(authProvider).isAuthenticated()) {
                    startSignedInWork();
                }
            });
        }
    });
    consumer_->listen(authProvider,
                      [this](const std::optional<AuthState>&, const AuthState& next) { sessionChanged(next); });
    consumer_->bind([this](ConsumerRef& ref) {
        const AsyncValue<std::optional<UserSettings>>& settings = ref.watch(userSettingsProvider);
        std::optional<UserSettings> loaded;
        if (settings.hasValue() && settings.value()) {
            loaded = *settings.value();
        }
        // The 24-hour clock unless the user's settings ask for 12 hours.
        ClockPreference::setTwelveHour(loaded && loaded->timeFormat == QLatin1String("12h"));
        if (loaded) {
            userSettingsChanged(*loaded);
        }
    });

    GlobalShortcutActions shortcutActions;
    shortcutActions.mainRouter = &router();
    shortcutActions.showShortcutsHelp = [this] { showShortcutsHelpDialog(this); };
    installGlobalShortcuts(this, *container_->read(keyboardShortcutsProvider), std::move(shortcutActions));

    Router* mainRouter = &router();
    QPointer<Router> guardedRouter(mainRouter);
    container_->read(ticketContextServiceProvider)->setCurrentLocationSource([guardedRouter] {
        return guardedRouter ? std::optional<QString>(guardedRouter->location()) : std::nullopt;
    });
    container_->read(screenshotServiceProvider)->setBoundary(content_);
    // Views outside any router view (dialogs, sheets) navigate on the main router.
    container_->read(fallbackRouterProvider)->router = mainRouter;
    setAppNavigatorView(*container_, this);
}

TovrelApp::~TovrelApp() {
    *alive_ = false;
    splashFallback_.cancel();
    // A wait of the view's own (the update check's) ends here, before anything goes.
    ownWaits_->end();
    container_->read(unexpectedErrorManagerProvider)->setOnUnexpectedError({});
    container_->read(maintenanceModeManagerProvider)->setOnMaintenanceChanged({});
    if (deepLinks_) {
        deepLinks_->dispose();
    }
    if (sessionTracking_) {
        sessionTracking_->stopHeartbeat();
    }
    if (errorTickets_) {
        errorTickets_->cancel();
    }
    container_->read(ticketContextServiceProvider)->setCurrentLocationSource({});
    if (currentRoot() == this) {
        currentRoot() = nullptr;
    }
    // Everything that reads the container goes before it, the pages and their routers
    // before the routing that serves them.
    delete consumer_;
    delete content_;
    const QObjectList children = this->children();
    for (QObject* child : children) {
        if (child != routing_) {
            delete child;
        }
    }
    delete routing_;
    errorTickets_.reset();
    sessionTracking_.reset();
    container_.reset();
}

Router& TovrelApp::router() const {
    return routing_->router();
}

void TovrelApp::buildView() {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    routerView_ = new RouterView(&router());
    routerView_->setObjectName(QStringLiteral("appRouterView"));
    // The light and dark themes change pages the same way: zooming over the glass backdrop.
    routerView_->setPageTransitionsBuilder(
        GlassPageTransitionsBuilder::forThemes(container_->read(platformAnimationsDisabledProvider)));
    auto* glass = new AppGlassBackground(routerView_);
    // The views every page stands in: the impersonation strip and the page selection
    // area, the message toasts, the support side bar and the auto-save messages.
    content_ = buildAppShellChrome(*container_, router(), glass, this);
    layout_->addWidget(content_, 1);
}

void TovrelApp::applyThemeState(const ThemeState& state) {
    // The decoration's season and the offer's come from the same today.
    const EffectiveThemeInputs inputs =
        effectiveThemeInputs(state, options_.clock ? options_.clock() : QDateTime::currentDateTime());
    Brightness brightness = Brightness::light;
    if (inputs.themeMode == ThemeMode::dark || (inputs.themeMode == ThemeMode::system && platformPrefersDark())) {
        brightness = Brightness::dark;
    }
    const double width = this->width();
    std::optional<EdgeInsets> inset;
    if (width < 600) {
        inset = EdgeInsets{16, 24, 16, 24};
    }
    const AppThemeData theme = AppTheme::theme(brightness, inputs.seedColor, inputs.paddingScale, inputs.radiusScale)
                                   .withDialogConstraints(AppTheme::dialogConstraintsFor(width), inset);
    if (!appliedTheme_ || !(*appliedTheme_ == theme) || appliedFontScale_ != inputs.fontScale) {
        applyTheme(theme);
        if (inputs.fontScale != 1.0) {
            QApplication::setFont(theme.font(TextRole::bodyMedium, inputs.fontScale));
        }
        appliedTheme_ = std::make_shared<const AppThemeData>(theme);
        appliedFontScale_ = inputs.fontScale;
    }
    showSeason(inputs.season);
}

void TovrelApp::showSeason(const std::optional<Season>& season) {
    if (!season) {
        delete drifter_.data();
        return;
    }
    if (drifter_ && drifter_->season().id == season->id) {
        return;
    }
    delete drifter_.data();
    drifter_ = new SeasonalDrifter(*season, this);
    drifter_->show();
    stackOverlays();
}

void TovrelApp::setMaintenanceActive(bool active) {
    maintenanceActive_ = active;
    if (!active) {
        delete maintenanceOverlay_.data();
        return;
    }
    if (!maintenanceOverlay_) {
        maintenanceOverlay_ =
            new MaintenanceOverlay(container_->read(maintenanceModeManagerProvider), this, options_.timers);
        maintenanceOverlay_->setGeometry(rect());
        maintenanceOverlay_->show();
    }
    stackOverlays();
}

void TovrelApp::stackOverlays() {
    // The maintenance overlay covers every page, the seasonal decoration included.
    if (drifter_) {
        drifter_->raise();
    }
    if (maintenanceOverlay_) {
        maintenanceOverlay_->raise();
    }
}

void TovrelApp::removeSplashIfReady(const AuthState& session) {
    if (!splashRemoved_ && !session.isLoading()) {
        removeSplashNow();
    }
}

void TovrelApp::removeSplashNow() {
    if (splashRemoved_) {
        return;
    }
    splashRemoved_ = true;
    splashFallback_.cancel();
    container_->read(nativeSplashProvider)->remove();
    logRoot(QStringLiteral("[Root] Splash removed"));
    if (options_.checkForUpdates) {
        detach(checkForWindowsUpdates(), "update check");
    }
}

QCoro::Task<> TovrelApp::checkForWindowsUpdates() {
    if (updateCheckStarted_) {
        co_return;
    }
    updateCheckStarted_ = true;
    QPointer<TovrelApp> self(this);
    QCoro::Task<bool> waiting = delay(kUpdateCheckDelay, CancellationToken(), *ownWaits_);
    if (!co_await waiting || !self) {
        co_return;
    }
    try {
        WindowsUpdateService& service = self->container().notifier(windowsUpdateServiceProvider);
        QCoro::Task<UpdateCheckResult> checking = service.checkForUpdate();
        const UpdateCheckResult result = co_await checking;
        if (!self) {
            co_return;
        }
        const auto* available = std::get_if<UpdateAvailable>(&result);
        QWidget* navigator = appNavigatorView(self->container());
        if (available && navigator) {
            logRoot(QStringLiteral("[Root] Update available: ") + available->info.tagName);
            const UpdateInfo info = available->info;
            QCoro::Task<> showing = WindowsUpdateDialog::show(navigator, info, self->container());
            co_await showing;
        }
    } catch (const std::exception& error) {
        logRoot(QStringLiteral("Windows update check failed: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        logRoot(QStringLiteral("Windows update check failed"));
    }
}

void TovrelApp::sessionChanged(const AuthState& next) {
    logRoot(QStringLiteral("[Root] Session: ") + (next.isAuthenticated() ? QStringLiteral("authenticated")
                                                  : next.isLoading()     ? QStringLiteral("loading")
                                                                         : QStringLiteral("signed out")));
    if (next.isAuthenticated() && !sessionActive_) {
        startSignedInWork();
    } else if (!next.isAuthenticated() && sessionActive_) {
        endSignedInWork();
    }
    if (next.status == AuthStatus::unauthenticated) {
        // The next sign-in applies the server's theme settings again.
        settingsApplied_ = false;
    }
}

void TovrelApp::userSettingsChanged(const UserSettings& settings) {
    if (settingsApplied_) {
        return;
    }
    // A server value of "system" never overrides the device's own choice.
    std::optional<AppThemeMode> mode;
    if (settings.theme == QLatin1String("light")) {
        mode = AppThemeMode::light;
    } else if (settings.theme == QLatin1String("dark")) {
        mode = AppThemeMode::dark;
    }
    AppThemeNotifier& theme = container_->notifier(appThemeProvider);
    if (mode && *mode != container_->read(appThemeProvider).mode) {
        detach(theme.setThemeMode(*mode), "theme mode from the user's settings");
    }
    syncCustomThemeColor(settings.customTheme.get());
    settingsApplied_ = true;
}

void TovrelApp::syncCustomThemeColor(const Json& customTheme) {
    if (!customTheme.is_object()) {
        return;
    }
    AppThemeNotifier& theme = container_->notifier(appThemeProvider);
    const auto color = customTheme.find("primary_color");
    if (color != customTheme.end() && color->is_string() && !color->get<std::string>().empty()) {
        if (const std::optional<QColor> seed = hexToColor(QString::fromStdString(color->get<std::string>()))) {
            detach(theme.setSeedColor(*seed), "custom theme colour");
        }
    }
    const auto scale = [&customTheme](const char* key) -> std::optional<double> {
        const auto found = customTheme.find(key);
        if (found == customTheme.end() || !found->is_number()) {
            return std::nullopt;
        }
        return found->get<double>();
    };
    if (const std::optional<double> font = scale("font_scale")) {
        detach(theme.setFontScale(*font), "custom font scale");
    }
    if (const std::optional<double> padding = scale("padding_scale")) {
        detach(theme.setPaddingScale(*padding), "custom padding scale");
    }
    if (const std::optional<double> radius = scale("radius_scale")) {
        detach(theme.setRadiusScale(*radius), "custom radius scale");
    }
}

void TovrelApp::startSignedInWork() {
    sessionActive_ = true;
    if (sessionTracking_) {
        detach(sessionTracking_->startSession(), "usage session start");
    }
    maybeOfferSeasonal();
}

void TovrelApp::endSignedInWork() {
    sessionActive_ = false;
    if (sessionTracking_) {
        detach(sessionTracking_->endSession(), "usage session end");
    }
}

void TovrelApp::lifecycleChanged(Lifecycle state) {
    switch (state) {
        case Lifecycle::resumed:
            container_->read(appStateTrackerProvider)->markForeground();
            try {
                container_->read(badgeServiceProvider)->removeBadge();
            } catch (...) {
                // The badge is cleared again on the next resume.
            }
            // Notifications may have arrived while the window was away.
            container_->invalidate(unreadNotificationsCountProvider);
            refreshAuthOnResume();
            if (sessionActive_ && sessionTracking_) {
                detach(sessionTracking_->startSession(), "usage session start");
            }
            break;
        case Lifecycle::paused:
            container_->read(appStateTrackerProvider)->markBackground();
            if (sessionTracking_) {
                detach(sessionTracking_->endSession(), "usage session end");
            }
            break;
        case Lifecycle::inactive:
            break;
    }
}

void TovrelApp::refreshAuthOnResume() {
    if (!container_->read(authProvider).isAuthenticated()) {
        return;
    }
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(timers_.now().time_since_epoch()).count();
    if (lastAuthRefreshMs_ && now - *lastAuthRefreshMs_ < kAuthRefreshSpacingMs) {
        return;
    }
    lastAuthRefreshMs_ = now;
    detach(container_->notifier(authProvider).refreshUserSilently(), "silent user refresh");
}

void TovrelApp::maybeOfferSeasonal() {
    const QDateTime now = options_.clock ? options_.clock() : QDateTime::currentDateTime();
    const std::optional<Season> season = currentSeason(now);
    if (!season) {
        return;
    }
    if (container_->read(appThemeProvider).seasonal) {
        return;
    }
    const AuthState& session = container_->read(authProvider);
    std::optional<QDateTime> createdAt;
    if (session.user && session.user->createdAt) {
        createdAt = session.user->createdAt->toQDateTime();
    }
    if (!seasonOfferIsDue(createdAt, now)) {
        return;
    }
    const QString key = season->id + QStringLiteral("_offered_") + QString::number(now.date().year());
    if (!preferences_ || preferences_->getBool(key) == true) {
        return;
    }
    // Stored before anything shows: the offer comes once per season and year on a device.
    preferences_->setBool(key, true);
    showSeasonalOffer(*season);
}

void TovrelApp::showSeasonalOffer(const Season& season) {
    delete offerBanner_.data();
    const AppLocalizations texts = AppLocalizations::of(this);
    const StartupTexts startupTexts(texts);
    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("seasonalOfferBanner"));
    banner->setProperty(ThemeRoles::property, QLatin1String(ThemeRoles::card));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(16, 16, 16, 16);
    auto* icon = new QLabel(banner);
    icon->setPixmap(seasonIconPixmap(season, 24));
    row->addWidget(icon);
    auto* text = new QLabel(startupTexts.seasonOffer(startupTexts.seasonName(season.id)), banner);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* dismiss = new QPushButton(texts.dismiss(), banner);
    dismiss->setProperty(ThemeRoles::property, QLatin1String(ThemeRoles::text));
    auto* turnOn = new QPushButton(startupTexts.halloweenTurnOn(), banner);
    turnOn->setProperty(ThemeRoles::property, QLatin1String(ThemeRoles::filled));
    row->addWidget(dismiss);
    row->addWidget(turnOn);
    QPointer<QFrame> guarded(banner);
    connect(dismiss, &QPushButton::clicked, banner, [guarded] {
        if (guarded) {
            guarded->deleteLater();
        }
    });
    connect(turnOn, &QPushButton::clicked, banner, [this, guarded] {
        if (guarded) {
            guarded->deleteLater();
        }
        detach(container_->notifier(appThemeProvider).setSeasonal(true), "seasonal theme");
    });
    layout_->insertWidget(0, banner);
    offerBanner_ = banner;
}

void TovrelApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int before = event->oldSize().width();
    const int after = event->size().width();
    // The dialog sizing of the theme follows the window's width.
    if (before != after) {
        applyThemeState(container_->read(appThemeProvider));
    }
    if (maintenanceOverlay_) {
        maintenanceOverlay_->setGeometry(rect());
    }
}

bool TovrelApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::WindowStateChange) {
        lifecycleChanged(window()->isMinimized() ? Lifecycle::paused : Lifecycle::resumed);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The application's entry ----

namespace {

// The single-instance link channel of this process, shared by every engine start. The
// application object owns it, so its socket closes and it is freed with the application.
LinkInstanceChannel& linkChannel() {
    static QPointer<LinkInstanceChannel> channel;
    if (!channel) {
        channel = new LinkInstanceChannel(QString(), QCoreApplication::instance());
    }
    return *channel;
}

QCoro::Task<> syncLocaleOn(ProviderContainer* container, QString locale) {
    QCoro::Task<> syncing = container->notifier(localeProvider).syncFromDatabase(std::move(locale));
    co_await syncing;
}

QCoro::Task<> setLocaleOn(ProviderContainer* container, AppLocale locale) {
    QCoro::Task<> setting =
        container->notifier(localeProvider).setLocale(LocaleNotifier::parseLocaleCode(locale.code()));
    co_await setting;
}

// Holds the detector while it asks the platform.
QCoro::Task<QString> detectTimezoneWith(std::shared_ptr<LocaleDetector> detector) {
    QCoro::Task<QString> detecting = detector->detectTimezoneIdentifierAsync();
    QString zone = co_await detecting;
    co_return zone;
}

QCoro::Task<> clearActiveFacility(std::shared_ptr<FacilityScopeCache> cache) {
    QCoro::Task<> clearing = cache->clear();
    co_await clearing;
}

QCoro::Task<> clearLastProjectFacility(std::shared_ptr<ProjectFacilityPreferenceCache> cache) {
    cache->clear();
    co_return;
}

// The session's services with the slots of the language holder, the locale detector and
// the facility caches.
std::shared_ptr<const SessionServices> programSessionServices(Ref ref) {
    auto services = std::make_shared<SessionServices>(*makeSessionServices(ref));
    ProviderContainer* container = &ref.container();
    services->detectLocaleCode = [detector = ref.watch(localeDetectorProvider)] {
        return detector->detectLocaleCode();
    };
    services->syncLocale = [container](QString locale) { return syncLocaleOn(container, std::move(locale)); };
    services->clearActiveFacility = [cache = ref.read(facilityScopeCacheProvider)] {
        return clearActiveFacility(cache);
    };
    services->clearLastProjectFacility = [cache = ref.read(projectFacilityPreferenceCacheProvider)] {
        return clearLastProjectFacility(cache);
    };
    return services;
}

QCoro::Task<std::optional<QString>> requestAccessOn(ProviderContainer* container, QString permission) {
    const std::shared_ptr<AccessRequestDataSource> requests = container->read(accessRequestDataSourceProvider);
    QCoro::Task<std::optional<QString>> asking = requests->requestAccess(std::move(permission));
    std::optional<QString> message = co_await asking;
    co_return message;
}

QCoro::Task<> checkAuthStatusOn(ProviderContainer* container) {
    QCoro::Task<> checking = container->notifier(authProvider).checkAuthStatus();
    co_await checking;
}

// The access-denied walls ask the administrators and reload the session through this
// container, and show their messages as snack messages.
std::shared_ptr<const AccessWallServices> programAccessWallServices(Ref ref) {
    auto services = std::make_shared<AccessWallServices>(*defaultAccessWallServices());
    ProviderContainer* container = &ref.container();
    services->requestAccess = [container](QString permission) {
        return requestAccessOn(container, std::move(permission));
    };
    services->refreshPermissions = [container] { return checkAuthStatusOn(container); };
    return services;
}

// The shell views' hooks the program fills: a tapped message toast opens its conversation.
std::shared_ptr<const ShellViewHooks> programShellViewHooks(Ref) {
    auto hooks = std::make_shared<ShellViewHooks>();
    hooks->openMessage = [](QWidget* context, ProviderContainer& container, const MessageToast& toast) {
        Router* router = RouterView::routerOf(context);
        if (!router && TovrelApp::current()) {
            router = &TovrelApp::current()->router();
        }
        if (router) {
            MessageNotificationNavigation::navigateFromIncomingMessage(
                context, container, *router, toast.conversationId, toast.isInternal, toast.conversationSource);
        }
    };
    return hooks;
}

// The first-run and profile screens' services with the language holder, which also stores
// the choice (the device's regional settings come through regionalSettingsDetectorProvider).
std::shared_ptr<const AccountScreenServices> programAccountScreenServices(Ref ref) {
    auto services = std::make_shared<AccountScreenServices>(*makeAccountScreenServices(ref));
    ProviderContainer* container = &ref.container();
    services->setLocale = [container](AppLocale locale) { return setLocaleOn(container, std::move(locale)); };
    return services;
}

void wireProcessOnce() {
    // Process-wide on purpose: the slots below are the process's, filled once however many
    // times the engine starts the program.
    static bool wired = false;
    if (wired) {
        return;
    }
    wired = true;
    notePlatformBrightness();
    // The desktop opens "tovrel:" links with the installed program only.
    const QString program = QCoreApplication::applicationFilePath();
    if (QFileInfo(program).fileName() == QLatin1String("tovrel_app")) {
        SchemeHandlerRegistration::registerHandler(program);
    }
}

QCoro::Task<> startApplication(engine::EngineContext* context, engine::Engine* engine) {
    const QList<QUrl> links = LinkInstanceChannel::linksFromArguments(context->arguments());
    LinkInstanceChannel& channel = linkChannel();
    // Process-wide on purpose: the single-instance lock is claimed once per process.
    static bool claimed = false;
    if (!claimed) {
        claimed = true;
        if (!links.isEmpty()) {
            // A start that only carries a link hands it to the copy already running.
            QCoro::Task<LinkInstanceChannel::Role> claiming = channel.claim(links);
            const LinkInstanceChannel::Role role = co_await claiming;
            if (role == LinkInstanceChannel::Role::HandedOver) {
                logStartup(QStringLiteral("[Startup] Link handed to the running copy"));
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                co_return;
            }
            if (engine::Engine::current() != engine) {
                co_return;
            }
        } else {
            // Listens for later starts' links without holding up this one.
            detach(channel.claim({}), "link channel");
        }
    }

    const QString projectDirectory = context->projectDirectory();
    auto root = std::make_shared<QPointer<QWidget>>();
    StartupSequence sequence;
    sequence.initializeBinding = [] { wireProcessOnce(); };
    // Kept before the root view's container exists; that container's root view removes it.
    auto nativeSplash = std::make_shared<NativeSplash>();
    sequence.keepNativeSplash = [nativeSplash] { nativeSplash->preserve(); };
    sequence.initializeTimezones = [] { TimezoneService::initialize(); };
    // The root view's container gets the detector whose zone this start found.
    auto localeDetector = std::make_shared<LocaleDetector>();
    sequence.detectTimezone = [localeDetector] { return detectTimezoneWith(localeDetector); };
    // The detection may end before or after the root view's container starts: both read
    // this one cache.
    auto timezoneHeader = std::make_shared<TimezoneHeaderCache>();
    sequence.useTimezone = [timezoneHeader](const QString& zone) { timezoneHeader->setTimezone(zone); };
    // Opened before the root view's container exists; its overrides hold them from then on.
    auto stores = std::make_shared<AppStores>();
    sequence.openKeyValueStore = [stores] {
        openPreferenceStore(*stores);
        openKeyValueStore(*stores);
    };
    auto appInfo = std::make_shared<AppInfo>();
    // Loaded by the preparation before the root view's container starts, which then reads them.
    const StartupFacilityCaches facilityCaches = makeStartupFacilityCaches(stores);
    sequence.parallelSteps = appParallelSteps(stores, facilityCaches, appInfo);
    sequence.createRoot = [root, projectDirectory, &channel, timezoneHeader, stores, facilityCaches, appInfo,
                           localeDetector, nativeSplash] {
        TovrelApp::Options options;
        options.container = appContainerOptions(*stores);
        options.container.overrides.push_back(nativeSplashProvider.overrideWithValue(nativeSplash));
        for (Override& assets : assetDirectoryOverrides(projectDirectory)) {
            options.container.overrides.push_back(std::move(assets));
        }
        options.container.overrides.push_back(nonFiniteDrawingReporterProvider.overrideWith(
            [](Ref) { return std::make_shared<NonFiniteDrawingReporter>(nonFiniteDrawingsToCrashReporter()); }));
        options.container.overrides.push_back(notificationChimeProvider.overrideWith(
            [projectDirectory](Ref) { return std::make_shared<NotificationChime>(projectDirectory); }));
        options.container.overrides.push_back(localeDetectorProvider.overrideWithValue(localeDetector));
        options.container.overrides.push_back(appInfoProvider.overrideWithValue(appInfo));
        options.container.overrides.push_back(timezoneHeaderCacheProvider.overrideWithValue(timezoneHeader));
        for (Override& cacheOverride : facilityCacheOverrides(facilityCaches)) {
            options.container.overrides.push_back(std::move(cacheOverride));
        }
        options.container.overrides.push_back(appScreenRegistryProvider.overrideWith([](Ref) {
            auto screens = std::make_shared<AppScreenRegistry>();
            registerFeatureScreens(*screens);
            return screens;
        }));
        options.container.overrides.push_back(sessionServicesProvider.overrideWith(programSessionServices));
        options.container.overrides.push_back(accountScreenServicesProvider.overrideWith(programAccountScreenServices));
        options.container.overrides.push_back(shellViewHooksProvider.overrideWith(programShellViewHooks));
        options.container.overrides.push_back(
            routeMissReporterProvider.overrideWithValue(routeMissesToCrashReporter()));
        options.container.overrides.push_back(accessWallServicesProvider.overrideWith(programAccessWallServices));
        // The device's regional settings go with registrations and the first-run preferences,
        // from the detector that holds the zone start-up found.
        options.container.overrides.push_back(regionalSettingsDetectorProvider.overrideWithValue(
            [localeDetector] { return LocaleDetector::detectAllSettingsJson(localeDetector); }));
        options.preferences = stores->preferences;
        options.linkSource = &channel;
        auto* app = new TovrelApp(std::move(options));
        IntroSplash::Options splash;
        splash.videoPath = QDir(projectDirectory).filePath(QStringLiteral("assets/intro/intro.mp4"));
        splash.nativeSplash = nativeSplash;
        *root = new IntroSplash(app, std::move(splash));
    };
    sequence.runRoot = [root, context, engine] {
        if (!*root) {
            return;
        }
        if (engine::Engine::current() != engine) {
            delete root->data();  // the engine went while the program was starting
            return;
        }
        logStartup(QStringLiteral("[Startup] Root view running"));
        context->runApp(root->data());
    };
    sequence.crashReporting = EnvConfig::crashReportingEnabled();
    sequence.startCrashReporter = [](std::function<void()> appRunner) {
        return startAppCrashReporter(std::move(appRunner));
    };
    QCoro::Task<> starting = runStartupSequence(std::move(sequence));
    co_await starting;
}

}  // namespace

void appMain(engine::EngineContext& context) {
    detach(startApplication(&context, engine::Engine::current()), "application start");
}

}  // namespace calvora
