#include "session_test_support.h"

#include "core/network/network_exception.h"

#include <stdexcept>

namespace calvora::session_testing {

namespace {

QCoro::Task<> recordedStep(std::shared_ptr<ServiceLog> log, QString call, bool fails) {
    log->calls.append(call);
    if (fails) {
        throw std::runtime_error("Push messaging is not available on this platform");
    }
    co_return;
}

Response replyFor(const RequestOptions& options, int status, Json body) {
    Response response;
    response.statusCode = status;
    response.data = std::move(body);
    response.method = options.method;
    response.baseUrl = options.baseUrl;
    response.path = options.path;
    return response;
}

}  // namespace

QList<SeenRequest> MemoryBackend::requests(const QString& key) const {
    QList<SeenRequest> matching;
    for (const SeenRequest& request : seen_) {
        if (key.isEmpty() || request.method + QLatin1Char(' ') + request.path == key) {
            matching.append(request);
        }
    }
    return matching;
}

QList<Milliseconds> MemoryBackend::times(const QString& key) const {
    QList<Milliseconds> at;
    for (const SeenRequest& request : requests(key)) {
        at.append(request.at);
    }
    return at;
}

std::shared_ptr<Interceptor> MemoryBackend::interceptor(std::shared_ptr<TimerSource> waits) {
    return std::make_shared<FunctionInterceptor>(FunctionInterceptor::Steps{
        .onRequest = [this, waits](RequestOptions options) { return handle(std::move(options), waits); },
    });
}

QCoro::Task<RequestStep> MemoryBackend::handle(RequestOptions options, std::shared_ptr<TimerSource> waits) {
    const QString key = options.method.toUpper() + QLatin1Char(' ') + options.path;
    seen_.append(SeenRequest{options.method.toUpper(), options.path, options.data.json(),
                             options.headers.value(QStringLiteral("Authorization")), timers_.elapsed()});
    Answer answer = Answer::fail(404, Json{{"message", "Not scripted"}});
    if (queued_.contains(key) && !queued_[key].isEmpty()) {
        answer = queued_[key].takeFirst();
    } else if (standing_.contains(key)) {
        answer = standing_.value(key);
    }
    switch (answer.kind) {
        case Answer::Kind::reply:
            co_return RequestStep::resolve(replyFor(options, 200, answer.body));
        case Answer::Kind::status:
            co_return RequestStep::reject(NetworkException(NetworkErrorKind::BadResponse,
                                                           QStringLiteral("Status %1").arg(answer.status), options,
                                                           replyFor(options, answer.status, answer.body)));
        case Answer::Kind::unreachable:
            co_return RequestStep::reject(
                NetworkException(NetworkErrorKind::ConnectionError, QStringLiteral("Connection refused"), options));
        case Answer::Kind::stall: {
            QCoro::Task<> waiting = delay(Milliseconds(3600 * 1000), *waits);
            co_await waiting;
            co_return RequestStep::resolve(replyFor(options, 200, Json::object()));
        }
        case Answer::Kind::later: {
            QCoro::Task<> waiting = delay(answer.after, *waits);
            co_await waiting;
            co_return RequestStep::resolve(replyFor(options, 200, answer.body));
        }
    }
    co_return RequestStep::reject(NetworkException(NetworkErrorKind::Unknown, QStringLiteral("?"), options));
}

std::shared_ptr<const SessionServices> recordingServices(std::shared_ptr<ServiceLog> log) {
    auto services = std::make_shared<SessionServices>();
    services->initializePush = [log] { return recordedStep(log, QStringLiteral("push"), log->pushFails); };
    services->removePushToken = [log] { return recordedStep(log, QStringLiteral("removePushToken"), log->pushFails); };
    services->removeBadge = [log] { log->calls.append(QStringLiteral("badge")); };
    services->syncLocale = [log](QString locale) {
        return recordedStep(log, QStringLiteral("locale:") + locale, false);
    };
    services->detectLocaleCode = [] { return QStringLiteral("it-IT"); };
    services->applyThemeMode = [log](AppThemeMode mode) {
        return recordedStep(log, QStringLiteral("theme:%1").arg(int(mode)), false);
    };
    services->clearActiveFacility = [log] { return recordedStep(log, QStringLiteral("facility"), false); };
    services->clearLastProjectFacility = [log] { return recordedStep(log, QStringLiteral("projectFacility"), false); };
    services->resetUserProviders = [log] { log->calls.append(QStringLiteral("resetUserProviders")); };
    return services;
}

Json userJson(const QString& id, const QString& email, bool withCompany, bool isAdmin, const QString& name) {
    Json user = {{"id", id.toInt()},
                 {"name", name.toStdString()},
                 {"email", email.toStdString()},
                 {"user_type", "fabricator"},
                 {"is_admin", isAdmin}};
    if (withCompany) {
        user["company"] = {{"id", 7},
                           {"name", "Stone Works"},
                           {"user_role", "admin"},
                           {"user_permissions", {{"projects.view", true}}},
                           {"saved_quotes_count", 4},
                           {"timezone", "America/Sao_Paulo"}};
    } else {
        user["company"] = nullptr;
    }
    return user;
}

Json currentUserReply(const Json& user, bool needsUserType, bool needsName, bool needsSettingsConfirmation) {
    return {{"success", true},
            {"data",
             {{"user", user},
              {"needs_user_type", needsUserType},
              {"needs_name", needsName},
              {"needs_settings_confirmation", needsSettingsConfirmation}}}};
}

Json settingsReply(const QString& locale, const QString& theme) {
    return {{"success", true},
            {"data", {{"settings", {{"locale", locale.toStdString()}, {"theme", theme.toStdString()}}}}}};
}

Json loginReply(const Json& user, const QString& token) {
    return {{"success", true},
            {"data", {{"message", "Login successful"}, {"user", user}, {"token", token.toStdString()}}}};
}

std::shared_ptr<SecureStorage> memoryStorage() {
    return std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
}

SessionStores::SessionStores(TimerSource& clock)
    : storage(memoryStorage()), tokens(std::make_shared<TokenInvalidationManager>(clock)) {
}

std::vector<Override> SessionStores::overrides() const {
    return {secureStorageProvider.overrideWithValue(storage),
            tokenInvalidationManagerProvider.overrideWithValue(tokens)};
}

void SessionStores::storeSession(const QString& token, const QString& userId) const {
    runTask(storage->write(QStringLiteral("auth_token"), token));
    runTask(storage->write(QStringLiteral("user_id"), userId));
}

std::optional<QString> SessionStores::stored(const char* key) const {
    return runTask(storage->read(QString::fromLatin1(key)));
}

std::unique_ptr<ProviderContainer> makeSessionContainer(MemoryBackend& backend, ManualTimerSource& timers,
                                                        std::shared_ptr<ServiceLog> log, const SessionStores& stores,
                                                        std::vector<Override> moreOverrides) {
    MemoryBackend* answering = &backend;
    ContainerOptions options;
    options.timers = &timers;
    options.overrides = stores.overrides();
    options.overrides.push_back(httpClientProvider.overrideWith([answering](Ref ref) {
        HttpClientOptions clientOptions = backendHttpClientOptions();
        clientOptions.baseUrl = QStringLiteral("http://backend.test/api/v1");
        auto client = createBackendHttpClient(backendClientServices(ref), clientOptions);
        client->addInterceptor(answering->interceptor(ref.sharedTimers()));
        return client;
    }));
    options.overrides.push_back(sessionServicesProvider.overrideWithValue(recordingServices(std::move(log))));
    options.overrides.insert(options.overrides.end(), moreOverrides.begin(), moreOverrides.end());
    return std::make_unique<ProviderContainer>(std::move(options));
}

bool settled(const AuthState& state) {
    return state.status == AuthStatus::authenticated || state.status == AuthStatus::unauthenticated ||
           state.status == AuthStatus::error;
}

}  // namespace calvora::session_testing
