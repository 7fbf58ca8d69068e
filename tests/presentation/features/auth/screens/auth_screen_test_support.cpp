#include "auth_screen_test_support.h"

#include "core/async/delay.h"
#include "core/async/run_task.h"
#include "core/network/backend_http_client.h"
#include "core/network/network_exception.h"
#include "core/network/token_invalidation_manager.h"
#include "presentation/common/routing/app_routes.h"
#include "core/services/service_providers.h"
#include "core/state/consumer.h"
#include "core/storage/secure_storage.h"
#include "core/theme/theme_application.h"
#include "core/storage/secure_storage_provider.h"
#include "presentation/features/auth/auth_screens.h"
#include "presentation/common/views/glass_surfaces.h"
#include "session/auth/session_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "presentation/features/auth/widgets/legal_links.h"
#include <QVBoxLayout>

namespace calvora::auth_screens_testing {

namespace {

Response scriptedResponse(const RequestOptions& options, int status, Json body) {
    Response response;
    response.statusCode = status;
    response.data = std::move(body);
    response.method = options.method;
    response.baseUrl = options.baseUrl;
    response.path = options.path;
    return response;
}

class FakeAppleComponent : public AppleSignInComponent {
public:
    explicit FakeAppleComponent(FakeApple* apple) : apple_(apple) {}
    QCoro::Task<bool> isAvailable() override { co_return apple_->available; }
    QCoro::Task<AppleIdCredential> requestCredential(QStringList, QString) override {
        if (!apple_->identityToken) {
            throw AppleAuthorizationError(QStringLiteral("canceled"));
        }
        co_return AppleIdCredential{apple_->identityToken};
    }

private:
    FakeApple* apple_;
};

// Calls the loopback listener back the way the sign-in page would.
bool playBrowser(FakeBrowser* browser, const QUrl& address) {
    browser->opened.append(address.toString());
    if (!browser->opens) {
        return false;
    }
    if (!browser->callbackQuery) {
        return true;
    }
    const QString redirect = QUrlQuery(address).queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    static QNetworkAccessManager* network = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkReply* reply =
        network->get(QNetworkRequest(QUrl(redirect + QStringLiteral("?") + *browser->callbackQuery)));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return true;
}

}  // namespace

QList<SeenRequest> ScriptedBackend::requests(const QString& key) const {
    QList<SeenRequest> matching;
    for (const SeenRequest& request : seen_) {
        if (key.isEmpty() || request.method + QLatin1Char(' ') + request.path == key) {
            matching.append(request);
        }
    }
    return matching;
}

std::shared_ptr<Interceptor> ScriptedBackend::interceptor() {
    return std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onRequest = [this](RequestOptions options) { return handle(std::move(options)); },
    });
}

QCoro::Task<RequestStep> ScriptedBackend::handle(RequestOptions options) {
    const QString key = options.method.toUpper() + QLatin1Char(' ') + options.path;
    seen_.append(SeenRequest{options.method.toUpper(), options.path, options.data.json()});
    Reply reply = Reply::fail(404, Json{{"message", "Not scripted"}});
    if (queued_.contains(key) && !queued_[key].isEmpty()) {
        reply = queued_[key].takeFirst();
    } else if (standing_.contains(key)) {
        reply = standing_.value(key);
    }
    if (reply.held) {
        QCoro::Task<> waiting = delay(Milliseconds(1000), holdClock_);
        co_await waiting;
    }
    if (reply.unreachable) {
        co_return RequestStep::reject(
            NetworkException(NetworkErrorKind::ConnectionError, QStringLiteral("Connection refused"), options));
    }
    if (reply.status >= 400) {
        co_return RequestStep::reject(NetworkException(NetworkErrorKind::BadResponse,
                                                       QStringLiteral("Status %1").arg(reply.status), options,
                                                       scriptedResponse(options, reply.status, reply.body)));
    }
    co_return RequestStep::resolve(scriptedResponse(options, reply.status, reply.body));
}

Json userJson(const QString& id, const QString& email, bool withCompany, const QString& userType, const QString& name) {
    Json user = {{"id", id.toInt()},
                 {"name", name.toStdString()},
                 {"email", email.toStdString()},
                 {"phone", "+5511999990000"},
                 {"user_type", userType.toStdString()}};
    if (withCompany) {
        user["company"] = {{"id", 7}, {"name", "Stone Works"}, {"user_role", "owner"}};
    } else {
        user["company"] = nullptr;
    }
    return user;
}

Json loginReply(const Json& user, const QString& token) {
    return {{"success", true}, {"data", {{"user", user}, {"token", token.toStdString()}}}};
}

Json currentUserReply(const Json& user, bool needsUserType, bool needsName, bool needsSettingsConfirmation) {
    return {{"success", true},
            {"data",
             {{"user", user},
              {"needs_user_type", needsUserType},
              {"needs_name", needsName},
              {"needs_settings_confirmation", needsSettingsConfirmation}}}};
}

Json userReply(const Json& user) {
    return {{"success", true}, {"data", {{"user", user}}}};
}

Json settingsReply() {
    return {{"success", true}, {"data", {{"settings", {{"locale", "en_US"}, {"theme", "system"}}}}}};
}

void AuthScreenTest::SetUp() {
    scope = std::make_unique<LocalizationScope>(Locale(QStringLiteral("en"), QStringLiteral("US")));

    auto services = std::make_shared<SessionServices>();
    QStringList* calls = &serviceCalls;
    services->resetUserProviders = [calls] { calls->append(QStringLiteral("resetUserProviders")); };

    ScriptedBackend* answering = &backend;
    FakeBrowser* fakeBrowser = &browser;
    FakeApple* fakeApple = &apple;
    ContainerOptions options;
    options.overrides.push_back(secureStorageProvider.overrideWithValue(credentials));
    if (useManualTimers) {
        manualTimers = std::make_unique<ManualTimerSource>();
        containerTimers = manualTimers.get();
        options.timers = containerTimers;
    }
    if (!useRealBackend) {
        options.overrides.push_back(httpClientProvider.overrideWith([answering](Ref ref) {
            HttpClientOptions clientOptions = backendHttpClientOptions();
            clientOptions.baseUrl = QStringLiteral("http://backend.test/api/v1");
            auto client = createBackendHttpClient(backendClientServices(ref), clientOptions);
            client->addInterceptor(answering->interceptor());
            return client;
        }));
    }
    options.overrides.push_back(sessionServicesProvider.overrideWithValue(services));
    QList<QUrl>* legalPages = &openedLegalPages;
    options.overrides.push_back(legalPageOpenerProvider.overrideWithValue([legalPages](const QUrl& url) {
        legalPages->append(url);
        return true;
    }));
    options.overrides.push_back(socialAuthServiceProvider.overrideWith([fakeBrowser, fakeApple](Ref) {
        SocialAuthService::Options social;
        social.apiBaseUrl = QStringLiteral("http://backend.test/api/v1");
        social.openUrl = [fakeBrowser](const QUrl& url) { return playBrowser(fakeBrowser, url); };
        social.apple = std::make_shared<FakeAppleComponent>(fakeApple);
        return std::make_shared<SocialAuthService>(social);
    }));
    container = std::make_unique<ProviderContainer>(std::move(options));
    container->read(authProvider);
    // Nothing is stored: the restore ends signed out at once.
    ASSERT_TRUE(runUntil([this] { return session().status == AuthStatus::unauthenticated; },
                         {.timeLimit = Milliseconds(3000), .fakeTimers = containerTimers}));

    registry = std::make_unique<AppScreenRegistry>();
    registerAuthScreens(*registry);
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("testWindow"));
    applyTheme(window.get(), AppTheme::lightTheme());
    window->setAutoFillBackground(true);
    attachContainer(window.get(), *container);
    RouterConfig config;
    config.table = buildAppRouteTable(*registry, [this](const RouteState& state) {
        return oauthCallbackArguments(state, pendingSignIns, session());
    });
    config.initialLocation = QStringLiteral("/splash");
    router = new Router(std::move(config), window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The pages stand on the program's glass backdrop, as under the root view.
    view = new RouterView(router);
    layout->addWidget(new AppGlassBackground(view, window.get()));
    window->resize(900, 900);
    window->show();
    settle();
}

void AuthScreenTest::TearDown() {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    container.reset();
    registry.reset();
    scope.reset();
}

void AuthScreenTest::signIn(const Json& user, bool needsUserType, bool needsName) {
    backend.answer(QStringLiteral("GET /auth/user"), Reply::ok(currentUserReply(user, needsUserType, needsName)));
    backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
    auto adopting = auth().completeOAuthLogin(QStringLiteral("session-token"), true);
    runTask(std::move(adopting), {.timeLimit = Milliseconds(3000), .fakeTimers = containerTimers});
    ASSERT_EQ(session().status, AuthStatus::authenticated);
}

QString AuthScreenTest::snackText() const {
    SnackBarHost* host = SnackBarHost::of(window.get());
    return host && host->current() ? host->current()->text() : QString();
}

SnackBarKind AuthScreenTest::snackKind() const {
    SnackBarHost* host = SnackBarHost::of(window.get());
    return host && host->current() ? host->current()->kind() : SnackBarKind::plain;
}

void AuthScreenTest::settle(int milliseconds) {
    runUntil([] { return false; }, {.timeLimit = Milliseconds(milliseconds), .fakeTimers = nullptr});
}

bool AuthScreenTest::waitFor(const std::function<bool()>& condition, int milliseconds) {
    return runUntil(condition, {.timeLimit = Milliseconds(milliseconds), .fakeTimers = nullptr});
}

}  // namespace calvora::auth_screens_testing
