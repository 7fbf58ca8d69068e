#include "screen_test_support.h"

#include "core/async/delay.h"
#include "core/network/backend_http_client.h"
#include "core/network/network_exception.h"
#include "core/network/token_invalidation_manager.h"
#include "core/state/consumer.h"
#include "core/storage/secure_storage.h"
#include "core/theme/theme_application.h"
#include "core/storage/preference_store_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/dialogs/dialog_actions.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "session/auth/session_services.h"
#include "presentation/features/onboarding/providers/fabricator_onboarding_provider.h"
#include "presentation/features/onboarding/providers/permission_state_provider.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace calvora::screen_testing {

namespace {

Response replyTo(const RequestOptions& options, int status, Json body) {
    Response response;
    response.statusCode = status;
    response.data = std::move(body);
    response.method = options.method;
    response.baseUrl = options.baseUrl;
    response.path = options.path;
    return response;
}

QCoro::Task<RequestStep> answerRequest(FakeBackend::Handler handler, SeenRequest seen, RequestOptions options,
                                       TimerSource* timers) {
    const Answer answer = handler ? handler(seen) : Answer::fail(404, Json{{"message", "Not scripted"}});
    if (answer.after.count() > 0) {
        QCoro::Task<> waiting = delay(answer.after, *timers);
        co_await waiting;
    }
    if (answer.unreachable) {
        co_return RequestStep::reject(
            NetworkException(NetworkErrorKind::ConnectionError, QStringLiteral("Connection refused"), options));
    }
    if (answer.status >= 200 && answer.status < 300) {
        co_return RequestStep::resolve(replyTo(options, answer.status, answer.body));
    }
    co_return RequestStep::reject(NetworkException(NetworkErrorKind::BadResponse,
                                                   QStringLiteral("Status %1").arg(answer.status), options,
                                                   replyTo(options, answer.status, answer.body)));
}

QCoro::Task<> nothingToDo() {
    co_return;
}

QCoro::Task<std::optional<QByteArray>> fakePick(std::shared_ptr<FakeServices> fake) {
    if (fake->pickError) {
        throw std::runtime_error(fake->pickError->toStdString());
    }
    co_return fake->pickedImage;
}

QCoro::Task<QString> fakeUpload(std::shared_ptr<FakeServices> fake, QString fileName, QString path) {
    fake->uploads.append(fileName + u'|' +
                         (QFile::exists(path) ? QStringLiteral("exists") : QStringLiteral("missing")));
    fake->uploadedPaths.append(path);
    if (fake->uploadError) {
        throw std::runtime_error(fake->uploadError->toStdString());
    }
    co_return fake->uploadedUrl;
}

QCoro::Task<OAuthCallbackResult> fakeOAuth(std::shared_ptr<FakeServices> fake, TimerSource* timers) {
    ++fake->oauthCalls;
    if (fake->oauthTakes.count() > 0) {
        QCoro::Task<> waiting = delay(fake->oauthTakes, *timers);
        co_await waiting;
    }
    co_return fake->oauth;
}

QCoro::Task<std::optional<CepAddress>> fakeLookup(std::shared_ptr<FakeServices> fake, QString cep,
                                                  TimerSource* timers) {
    fake->postalCodeLookups.append(cep);
    const Milliseconds takes = fake->postalCodeTakes.value(cep, Milliseconds(0));
    if (takes.count() > 0) {
        QCoro::Task<> waiting = delay(takes, *timers);
        co_await waiting;
    }
    if (fake->postalCodeAnswers.contains(cep)) {
        co_return fake->postalCodeAnswers.value(cep);
    }
    co_return fake->postalCodeAnswer;
}

QCoro::Task<QList<AddressDetails>> fakeSuggest(std::shared_ptr<FakeServices> fake, QString query) {
    fake->suggestionQueries.append(query);
    co_return fake->suggestions;
}

QCoro::Task<> fakeLog(std::shared_ptr<FakeServices> fake, QString name, Json parameters) {
    fake->events.append({name, parameters});
    co_return;
}

QCoro::Task<Json> fakeDetect(std::shared_ptr<FakeServices> fake) {
    ++fake->detections;
    co_return fake->detected;
}

QCoro::Task<> fakeSetLocale(std::shared_ptr<FakeServices> fake, AppLocale locale) {
    fake->localesSet.append(locale);
    co_return;
}

std::shared_ptr<const AccountScreenServices> fakeServicesFor(std::shared_ptr<FakeServices> fake, TimerSource* timers) {
    auto services = std::make_shared<AccountScreenServices>();
    services->pickProfileImage = [fake](QWidget*) { return fakePick(fake); };
    services->uploadProfileImage = [fake](QString name, QString path) { return fakeUpload(fake, name, path); };
    services->startGoogleSignIn = [fake, timers] { return fakeOAuth(fake, timers); };
    services->lookupCep = [fake, timers](QString cep) { return fakeLookup(fake, cep, timers); };
    services->suggestAddresses = [fake](QString query) { return fakeSuggest(fake, query); };
    services->logEvent = [fake](QString name, Json parameters) { return fakeLog(fake, name, parameters); };
    services->detectRegionalSettings = [fake] { return fakeDetect(fake); };
    services->setLocale = [fake](AppLocale locale) { return fakeSetLocale(fake, locale); };
    return services;
}

std::shared_ptr<const SessionServices> quietSessionServices() {
    auto services = std::make_shared<SessionServices>();
    services->initializePush = [] { return nothingToDo(); };
    services->removePushToken = [] { return nothingToDo(); };
    services->removeBadge = [] {};
    services->syncLocale = [](QString) { return nothingToDo(); };
    services->detectLocaleCode = [] { return QStringLiteral("en-US"); };
    services->applyThemeMode = [](AppThemeMode) { return nothingToDo(); };
    services->clearActiveFacility = [] { return nothingToDo(); };
    services->clearLastProjectFacility = [] { return nothingToDo(); };
    services->resetUserProviders = [] {};
    return services;
}

}  // namespace

// ---- FakeBackend --------------------------------------------------------------------------

QList<SeenRequest> FakeBackend::requests(const QString& key) const {
    QList<SeenRequest> matching;
    for (const SeenRequest& request : seen_) {
        if (key.isEmpty() || request.method + u' ' + request.path == key) {
            matching.append(request);
        }
    }
    return matching;
}

std::shared_ptr<Interceptor> FakeBackend::interceptor(TimerSource& timers) {
    TimerSource* clock = &timers;
    return std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onRequest =
            [this, clock](RequestOptions options) {
                SeenRequest seen;
                seen.method = options.method.toUpper();
                seen.path = options.path;
                seen.query = options.queryParameters;
                seen.multipart = options.data.isFormData();
                seen.body = options.data.isJson() ? options.data.json() : Json();
                seen.form = options.data.formData();
                if (options.headers.contains(QStringLiteral("Authorization"))) {
                    seen.authorization = options.headers.value(QStringLiteral("Authorization"));
                }
                seen_.append(seen);
                return answerRequest(handlers_.value(seen.method + u' ' + seen.path), seen, std::move(options), clock);
            },
    });
}

// ---- FakeLocationPlatform -------------------------------------------------------------------

QCoro::Task<LocationPermission> FakeLocationPlatform::checkPermission() {
    co_return LocationPermission::Denied;
}

QCoro::Task<LocationPermission> FakeLocationPlatform::requestPermission() {
    ++requests;
    if (requestTakes.count() > 0 && timers) {
        QCoro::Task<> waiting = delay(requestTakes, *timers);
        co_await waiting;
    }
    co_return answer;
}

QCoro::Task<bool> FakeLocationPlatform::isLocationServiceEnabled() {
    co_return serviceEnabled;
}

QCoro::Task<bool> FakeLocationPlatform::openLocationSettings() {
    ++settingsOpened;
    co_return true;
}

// ---- users --------------------------------------------------------------------------------

AuthUser makeUser(bool withCompany, UserType type, ApprovalStatus approval) {
    AuthUser user;
    user.id = QStringLiteral("42");
    user.name = QStringLiteral("Ann Stone");
    user.email = QStringLiteral("ann@shop.test");
    user.userType = type;
    user.phone = QStringLiteral("+15551234567");
    if (withCompany) {
        AuthCompany company;
        company.id = QStringLiteral("7");
        company.name = QStringLiteral("Stone Works");
        company.tradeName = QStringLiteral("Stone Works LLC");
        company.userRole = QStringLiteral("owner");
        company.approvalStatus = approval;
        user.company = company;
    }
    return user;
}

// ---- BackendProcess -------------------------------------------------------------------------

BackendProcess::BackendProcess() : process_(std::make_unique<QProcess>()) {
    const QString program =
        QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("bin/calvora-local-backend"));
    process_->start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                              QDir(dir_.path()).filePath(QStringLiteral("backend.db"))});
    if (!process_->waitForStarted(10000)) {
        return;
    }
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/api/v1)"));
    while (baseUrl_.isEmpty() && process_->state() == QProcess::Running && process_->waitForReadyRead(10000)) {
        output_ += QString::fromUtf8(process_->readAllStandardOutput());
        const QRegularExpressionMatch match = listening.match(output_);
        if (match.hasMatch()) {
            baseUrl_ = match.captured(1);
        }
    }
}

BackendProcess::~BackendProcess() {
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
}

QString BackendProcess::output() {
    return output_ + QString::fromUtf8(process_->readAllStandardOutput()) +
           QString::fromUtf8(process_->readAllStandardError());
}

// ---- routes -------------------------------------------------------------------------------

std::shared_ptr<const RouteTable> testRouteTable(const AppScreenRegistry& screens) {
    static const QStringList places = {
        QStringLiteral("/"),
        QStringLiteral("/dashboard"),
        QStringLiteral("/auth/login"),
        QStringLiteral("/company/setup"),
        QStringLiteral("/fabricator-onboarding"),
        QStringLiteral("/initial-preferences"),
        QStringLiteral("/location-permission"),
        QStringLiteral("/notification-permission"),
        QStringLiteral("/projects/create"),
        QStringLiteral("/settings/preferences"),
        QStringLiteral("/settings/profile"),
        QStringLiteral("/settings/profile/change-password"),
        QStringLiteral("/settings/company-files"),
        QStringLiteral("/settings/kanban-workflow-designer"),
        QStringLiteral("/settings/calendar"),
        QStringLiteral("/settings/email-accounts"),
        QStringLiteral("/settings/document-templates"),
        QStringLiteral("/csv-import"),
    };
    std::vector<RouteEntry> entries;
    for (const QString& path : places) {
        RouteEntry entry;
        entry.path = path;
        if (const ScreenRegistration* registered = screens.find(path)) {
            entry.builder = registered->build;
        } else {
            entry.builder = [path](const RouteState&) {
                auto* stub = new QWidget;
                stub->setObjectName(path);
                return stub;
            };
        }
        entries.push_back(std::move(entry));
    }
    return std::make_shared<const RouteTable>(std::move(entries));
}

// ---- ScreenHarness ------------------------------------------------------------------------

ScreenHarness::ScreenHarness(HarnessOptions options) : options_(std::move(options)) {
    scope_ = std::make_unique<LocalizationScope>(options_.locale);
    preferences_ = std::make_shared<PreferenceStore>(dir_.path());
    locationPlatform->timers = &timers;
    if (options_.registerScreens) {
        options_.registerScreens(registry_);
    }
}

ScreenHarness::~ScreenHarness() {
    view_ = nullptr;
    window_.reset();
    router_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    permissionNotifier_.reset();
    container_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scope_.reset();
}

void ScreenHarness::open(const QString& startLocation) {
    PermissionNotifier::Dependencies dependencies;
    dependencies.preferences = preferences_.get();
    dependencies.location = locationPlatform;
    dependencies.timers = &timers;
    permissionNotifier_ = std::make_unique<PermissionNotifier>(dependencies);
    permissionNotifier_->build();

    ContainerOptions containerOptions;
    containerOptions.timers = &timers;
    FakeBackend* answering = &backend;
    TimerSource* clock = &timers;
    const QString realBackend = options_.backendUrl;
    containerOptions.overrides.push_back(secureStorageProvider.overrideWithValue(credentials));
    containerOptions.overrides.push_back(httpClientProvider.overrideWith([answering, clock, realBackend](Ref ref) {
        HttpClientOptions clientOptions = backendHttpClientOptions();
        clientOptions.baseUrl = realBackend.isEmpty() ? QStringLiteral("http://backend.test/api/v1") : realBackend;
        auto client = createBackendHttpClient(backendClientServices(ref), clientOptions);
        if (realBackend.isEmpty()) {
            client->addInterceptor(answering->interceptor(*clock));
        }
        return client;
    }));
    containerOptions.overrides.push_back(sessionServicesProvider.overrideWithValue(quietSessionServices()));
    containerOptions.overrides.push_back(
        accountScreenServicesProvider.overrideWithValue(fakeServicesFor(services, &timers)));
    containerOptions.overrides.push_back(preferenceStoreProvider.overrideWithValue(preferences_));
    containerOptions.overrides.push_back(permissionNotifierProvider.overrideWithValue(permissionNotifier_.get()));
    container_ = std::make_unique<ProviderContainer>(std::move(containerOptions));
    container_->read(authProvider);
    waitFor([this] { return !session().isLoading(); });

    window_ = std::make_unique<QWidget>();
    applyTheme(window_.get(), options_.dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    window_->resize(options_.size);
    attachContainer(window_.get(), *container_);
    RouterConfig config;
    config.table = testRouteTable(registry_);
    config.initialLocation = startLocation;
    router_ = std::make_unique<Router>(std::move(config));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new RouterView(router_.get(), window_.get());
    layout->addWidget(view_);
    window_->show();
    (void)QTest::qWaitForWindowExposed(window_.get());
    QApplication::setActiveWindow(window_.get());
    settle();
}

void ScreenHarness::signIn(const AuthUser& user, bool needsSettingsConfirmation) {
    AuthNotifier& auth = container_->notifier(authProvider);
    AuthState state = AuthState::signedOut();
    state.status = AuthStatus::authenticated;
    state.user = user;
    state.needsSettingsConfirmation = needsSettingsConfirmation;
    auth.setState(state);
}

bool ScreenHarness::waitFor(const std::function<bool()>& condition, Milliseconds limit) {
    return runUntil(condition, {.timeLimit = limit, .fakeTimers = &timers});
}

void ScreenHarness::settle(Milliseconds fakeTime) {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (fakeTime.count() > 0) {
        timers.advance(fakeTime);
    }
    runUntil([] { return false; }, {.timeLimit = Milliseconds(20)});
}

QString ScreenHarness::snackText() const {
    SnackBarHost* host = SnackBarHost::of(view_);
    if (!host || !host->current()) {
        return {};
    }
    return host->current()->text();
}

bool ScreenHarness::confirmationOpen() const {
    return window_->findChild<ConfirmationDialog*>() != nullptr;
}

bool ScreenHarness::answerConfirmation(bool confirm) {
    auto* dialog = window_->findChild<ConfirmationDialog*>();
    if (!dialog || dialog->actionRow()->buttons().size() < 2) {
        return false;
    }
    QTest::mouseClick(dialog->actionRow()->buttons()[confirm ? 1 : 0], Qt::LeftButton);
    settle();
    return true;
}

QImage ScreenHarness::grab() {
    settle();
    return window_->grab().toImage();
}

}  // namespace calvora::screen_testing
