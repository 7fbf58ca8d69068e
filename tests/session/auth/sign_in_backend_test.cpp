// The session holder against the real local backend program, through the real backend
// client with its token handling: sign-in, the signed-in user, company choice, sign-out,
// a wrong password, a second sign-in elsewhere, a refused stored token, registration and
// password recovery through the backend's mail outbox.

#include "core/errors/app_exception.h"
#include "data/repositories/auth/auth_repository.h"
#include "data/repositories/company/company_repository.h"
#include "data/repositories/company/team_repository.h"
#include "session_test_support.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace calvora::session_testing {

using namespace std::chrono_literals;

// The stand-in backend as its own process on a free loopback port and a new database.
class BackendProcess {
public:
    ~BackendProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
    }

    bool start(QString* error) {
        const QString program =
            qEnvironmentVariable("CALVORA_BINARY_DIR") + QStringLiteral("/bin/calvora-local-backend");
        if (!QFileInfo(program).isExecutable()) {
            *error = QStringLiteral("not built: ") + program;
            return false;
        }
        databasePath_ = dir_.filePath(QStringLiteral("backend.db"));
        process_.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), databasePath_});
        const bool answered =
            runUntil([this] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; },
                     {.timeLimit = Milliseconds(10000)});
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        const auto match = QRegularExpression(QStringLiteral("listening on (\\S+)")).match(line);
        if (!answered || !match.hasMatch()) {
            *error = QStringLiteral("no listening line: ") + line + QString::fromUtf8(process_.readAllStandardError());
            return false;
        }
        baseUrl_ = match.captured(1);
        return true;
    }

    const QString& baseUrl() const { return baseUrl_; }
    // The newest mail the backend would have sent.
    Json lastMail() const {
        const QDir outbox(databasePath_ + QStringLiteral(".outbox"));
        const QFileInfoList files = outbox.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            return Json();
        }
        QFile file(files.last().filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            return Json();
        }
        const QByteArray text = file.readAll();
        return Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString databasePath_;
    QString baseUrl_;
};

class SignInBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(backend.start(&error)) << error.toStdString();
    }
    void TearDown() override { container.reset(); }

    void start() {
        const QString baseUrl = backend.baseUrl();
        ContainerOptions options;
        options.overrides = stores.overrides();
        options.overrides.push_back(httpClientProvider.overrideWith([baseUrl](Ref ref) {
            HttpClientOptions clientOptions = backendHttpClientOptions();
            clientOptions.baseUrl = baseUrl;
            return createBackendHttpClient(backendClientServices(ref), clientOptions);
        }));
        options.overrides.push_back(sessionServicesProvider.overrideWithValue(recordingServices(log)));
        container = std::make_unique<ProviderContainer>(std::move(options));
        container->read(authProvider);
        waitFor([this] { return settled(session()); });
    }
    AuthState session() { return container->read(authProvider); }
    AuthNotifier& auth() { return container->notifier(authProvider); }
    void waitFor(const std::function<bool()>& condition) {
        ASSERT_TRUE(runUntil(condition, {.timeLimit = Milliseconds(10000)}));
    }
    template <typename T>
    T run(QCoro::Task<T> task) {
        return runTask(std::move(task), {.timeLimit = Milliseconds(10000)});
    }
    // A request outside the program's client: another device.
    int statusElsewhere(const QString& method, const QString& path, const Json& body = nullptr,
                        const QString& token = {}, Json* reply = nullptr) {
        HttpClient other(HttpClientOptions{.baseUrl = backend.baseUrl()});
        RequestArgs args;
        args.data = body;
        args.options.method = method;
        if (!token.isEmpty()) {
            args.options.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
        }
        try {
            const Response response = runTask(other.request(path, args), {.timeLimit = Milliseconds(10000)});
            if (reply) {
                *reply = response.data;
            }
            return response.statusCode;
        } catch (const NetworkException& error) {
            return error.statusCode();
        }
    }
    bool registerAnn() {
        return run(auth().registerUser(QStringLiteral("Ann Stone"), QStringLiteral("ann@shop.test"), password, password,
                                       UserType::fabricator));
    }

    const QString password = QStringLiteral("correct-horse-1");
    ManualTimerSource clock;  // the token manager's grace period only
    SessionStores stores{clock};
    BackendProcess backend;
    std::shared_ptr<ServiceLog> log = std::make_shared<ServiceLog>();
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(SignInBackendTest, SignInLoadsTheUserChoosesACompanyAndSignsOut) {
    start();
    EXPECT_EQ(session().status, AuthStatus::unauthenticated);
    ASSERT_TRUE(registerAnn()) << session().errorMessage.value_or(QString()).toStdString();
    EXPECT_TRUE(session().needsSettingsConfirmation);
    EXPECT_FALSE(session().company());

    auto companies = container->read(companyRepositoryProvider);
    const Company stone = run(companies->createCompany(Json{{"name", "Stone"}}));
    auth().updateCompanyFromModel(stone);
    EXPECT_EQ(session().company()->userRole, QStringLiteral("owner"));
    const Company marble = run(companies->createCompany(Json{{"name", "Marble"}}));

    run(auth().logout());
    EXPECT_EQ(session(), AuthState::signedOut());
    EXPECT_FALSE(stores.stored("auth_token"));

    ASSERT_TRUE(run(auth().login(QStringLiteral("ann@shop.test"), password)));
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_EQ(session().company()->name, QStringLiteral("Marble"));
    const QString token = *stores.stored("auth_token");
    EXPECT_EQ(stores.stored("user_id"), session().user->id);
    const AuthUserStatus loaded = run(container->read(authRepositoryProvider)->getCurrentUser());
    EXPECT_EQ(loaded.user.email, QStringLiteral("ann@shop.test"));

    // The company switch: the backend's choice, then the holder is built again and restores.
    auto team = container->read(teamRepositoryProvider);
    const QList<UserCompany> mine = run(team->getUserCompanies());
    ASSERT_EQ(mine.size(), 2);
    EXPECT_TRUE(mine[1].isCurrent);
    run(team->setCurrentCompany(stone.id));
    container->invalidate(authProvider);
    EXPECT_TRUE(session().isLoading());
    waitFor([this] { return session().status == AuthStatus::authenticated; });
    EXPECT_EQ(session().company()->id, stone.id);
    EXPECT_EQ(session().company()->userRole, QStringLiteral("owner"));
    EXPECT_NE(marble.id, stone.id);

    run(auth().logout());
    EXPECT_EQ(session().status, AuthStatus::unauthenticated);
    EXPECT_EQ(container->read(authCarryOverProvider)->lastSignedOutEmail(), QStringLiteral("ann@shop.test"));
    EXPECT_EQ(statusElsewhere(QStringLiteral("GET"), QStringLiteral("/auth/user"), nullptr, token), 401);
}

TEST_F(SignInBackendTest, AWrongPasswordIsAFailedSignIn) {
    start();
    ASSERT_TRUE(registerAnn());
    run(auth().logout());

    EXPECT_FALSE(run(auth().login(QStringLiteral("ann@shop.test"), QStringLiteral("wrong-password"))));
    const AuthState failed = session();
    EXPECT_EQ(failed.status, AuthStatus::error);
    EXPECT_EQ(failed.errorMessage, QStringLiteral("Invalid email or password."));
    EXPECT_FALSE(failed.fieldErrors);
    EXPECT_FALSE(failed.user);
    EXPECT_FALSE(stores.stored("auth_token"));
    EXPECT_FALSE(stores.tokens->cachedToken());

    // The same address cannot be registered twice: the backend's field message.
    EXPECT_FALSE(registerAnn());
    EXPECT_EQ(session().errorMessage, QStringLiteral("The email has already been taken."));
}

TEST_F(SignInBackendTest, ASecondSignInElsewhereEndsThisSessionAfterTheGracePeriod) {
    start();
    ASSERT_TRUE(registerAnn());
    run(auth().logout());
    ASSERT_TRUE(run(auth().login(QStringLiteral("ann@shop.test"), password)));
    const QString token = *stores.stored("auth_token");

    // The same account signs in on another device: this token is ended by the backend.
    ASSERT_EQ(statusElsewhere(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                              Json{{"email", "ann@shop.test"}, {"password", password.toStdString()}}),
              200);

    // Within the grace period a refusal is put down to the sign-in itself.
    run(auth().refreshUserSilently());
    runUntil([] { return false; }, {.timeLimit = Milliseconds(50)});
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_EQ(stores.stored("auth_token"), token);

    clock.advance(6s);
    run(auth().refreshUserSilently());
    waitFor([this] { return session().status == AuthStatus::unauthenticated; });
    const AuthState ended = session();
    EXPECT_EQ(ended.logoutReason, LogoutReason::sessionReplaced);
    EXPECT_FALSE(ended.user);
    EXPECT_EQ(container->read(authCarryOverProvider)->lastSignedOutEmail(), QStringLiteral("ann@shop.test"));
    waitFor([this] { return !stores.stored("auth_token") && !stores.stored("user_id"); });

    // Signing in again clears the notice.
    ASSERT_TRUE(run(auth().login(QStringLiteral("ann@shop.test"), password)));
    EXPECT_FALSE(session().logoutReason);
}

TEST_F(SignInBackendTest, AStoredTokenTheBackendRefusesEndsTheRestoreAndIsDeleted) {
    stores.storeSession(QStringLiteral("0123456789abcdef"), QStringLiteral("1"));
    start();
    EXPECT_EQ(session().status, AuthStatus::unauthenticated);
    EXPECT_FALSE(session().user);
    waitFor([this] { return !stores.stored("auth_token"); });
}

TEST_F(SignInBackendTest, APasswordIsResetWithTheMailedToken) {
    start();
    ASSERT_TRUE(registerAnn());
    run(auth().logout());

    EXPECT_TRUE(run(auth().forgotPassword(QStringLiteral("ann@shop.test"))));
    const Json mail = backend.lastMail();
    ASSERT_TRUE(mail.is_object());
    EXPECT_EQ(mail["to"], "ann@shop.test");
    const QString token = QString::fromStdString(mail["token"].get<std::string>());
    const QString fresh = QStringLiteral("battery-staple-2");
    run(auth().resetPassword(QStringLiteral("ann@shop.test"), fresh, fresh, token));
    EXPECT_EQ(session().status, AuthStatus::unauthenticated);  // not touched

    EXPECT_THROW(run(auth().resetPassword(QStringLiteral("ann@shop.test"), fresh, fresh, token)), AppException);
    EXPECT_FALSE(run(auth().login(QStringLiteral("ann@shop.test"), password)));
    EXPECT_TRUE(run(auth().login(QStringLiteral("ann@shop.test"), fresh)));
}

}  // namespace calvora::session_testing
