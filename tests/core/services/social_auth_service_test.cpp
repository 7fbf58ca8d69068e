#include "core/services/service_providers.h"
#include "core/services/social_auth_service.h"
#include "core/state/provider_container.h"

#include "core/async/async_errors.h"
#include "core/async/run_task.h"
#include "core/router/route_uri.h"

#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace calvora {
namespace {

// Sends one raw HTTP request to the loopback listener and gives the whole answer.
QByteArray httpRequest(quint16 port, const QByteArray& target, const QHostAddress& host = QHostAddress::LocalHost) {
    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!runUntil([&] {
            return socket.state() == QAbstractSocket::ConnectedState ||
                   socket.state() == QAbstractSocket::UnconnectedState;
        }) ||
        socket.state() != QAbstractSocket::ConnectedState) {
        return {};
    }
    socket.write("GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray answer;
    runUntil([&] {
        answer += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    return answer + socket.readAll();
}

struct BrowserSignIn {
    ManualTimerSource timers;
    QUrl opened;
    bool browserWorks = true;
    std::optional<OAuthCallbackResult> result;
    std::exception_ptr error;
    bool done = false;
    QCoro::Task<> running;

    SocialAuthService service() {
        SocialAuthService::Options options;
        options.apiBaseUrl = QStringLiteral("https://api.example.com/api/v1/");
        options.openUrl = [this](const QUrl& url) {
            opened = url;
            return browserWorks;
        };
        options.timers = &timers;
        return SocialAuthService(options);
    }

    void start(SocialAuthService& auth) { running = drive(auth); }

    QCoro::Task<> drive(SocialAuthService& auth) {
        try {
            auto signingIn = auth.startExternalOAuth();
            result = co_await signingIn;
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    }

    QUrl redirect() const {
        return QUrl(QUrlQuery(opened).queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded));
    }
};

TEST(BrowserSignIn, OpensTheSignInPageWithAnUnguessableLoopbackCallback) {
    BrowserSignIn flow;
    SocialAuthService auth = flow.service();
    flow.start(auth);
    ASSERT_FALSE(flow.done);
    EXPECT_TRUE(flow.opened.toString().startsWith(QStringLiteral(
        "https://api.example.com/api/v1/auth/social/google/redirect?redirect_to=http%3A%2F%2Flocalhost%3A")));
    const QUrl redirect = flow.redirect();
    EXPECT_EQ(redirect.host(), QStringLiteral("localhost"));
    static const QRegularExpression callback(QStringLiteral("^/callback/[A-Za-z0-9_-]{43}$"));
    EXPECT_TRUE(callback.match(redirect.path()).hasMatch()) << redirect.path().toStdString();

    BrowserSignIn other;
    SocialAuthService otherAuth = other.service();
    other.start(otherAuth);
    EXPECT_NE(other.redirect().path(), redirect.path());  // a new state every attempt
}

TEST(BrowserSignIn, RejectsWrongOrMissingStateAndAcceptsTheRightOne) {
    BrowserSignIn flow;
    SocialAuthService auth = flow.service();
    flow.start(auth);
    const QUrl redirect = flow.redirect();
    const quint16 port = quint16(redirect.port());
    const QByteArray rightPath = redirect.path().toLatin1();

    QByteArray wrongState = rightPath;
    wrongState[wrongState.size() - 1] = wrongState.endsWith('A') ? 'B' : 'A';
    const QList<QByteArray> refused{
        "/favicon.ico",
        "/callback?token=attacker",
        "/callback/?token=attacker",
        wrongState + "?token=attacker",
        rightPath + "/extra?token=attacker",
        rightPath.left(rightPath.size() - 1) + "?token=attacker",
    };
    for (const QByteArray& target : refused) {
        const QByteArray answer = httpRequest(port, target);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << target.toStdString() << " -> " << answer.toStdString();
        EXPECT_TRUE(answer.endsWith("Not found"));
        EXPECT_FALSE(flow.done) << target.toStdString();
    }

    const QByteArray answer = httpRequest(port, rightPath + "?token=tok%2B1&user_id=42&name=Ana+Lima&email=a%40b.c");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("Login Successful!"));
    ASSERT_TRUE(runUntil([&] { return flow.done; }));
    ASSERT_FALSE(flow.error);
    ASSERT_TRUE(flow.result);
    EXPECT_EQ(flow.result->token, QStringLiteral("tok+1"));
    EXPECT_EQ(flow.result->userId, QStringLiteral("42"));
    EXPECT_EQ(flow.result->name, QStringLiteral("Ana Lima"));
    EXPECT_EQ(flow.result->error, std::nullopt);

    // One callback only: the listener is gone.
    EXPECT_TRUE(httpRequest(port, rightPath + "?token=second").isEmpty());
}

TEST(BrowserSignIn, ErrorParameterIsPassedOnWithTheFailurePage) {
    BrowserSignIn flow;
    SocialAuthService auth = flow.service();
    flow.start(auth);
    const QUrl redirect = flow.redirect();
    const QByteArray answer =
        httpRequest(quint16(redirect.port()), redirect.path().toLatin1() + "?error=access_denied");
    EXPECT_TRUE(answer.contains("Authentication Failed"));
    ASSERT_TRUE(runUntil([&] { return flow.done; }));
    ASSERT_TRUE(flow.result);
    EXPECT_EQ(flow.result->error, QStringLiteral("access_denied"));
    EXPECT_FALSE(flow.result->isSuccess());
}

TEST(BrowserSignIn, ListensOnIpv4LoopbackOnly) {
    OAuthLoopbackServer server;
    ASSERT_TRUE(server.listen());
    EXPECT_EQ(server.address(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_NE(server.port(), 0);
    EXPECT_TRUE(httpRequest(server.port(), "/x", QHostAddress::LocalHostIPv6).isEmpty());
    EXPECT_TRUE(httpRequest(server.port(), "/x").startsWith("HTTP/1.1 404"));
}

TEST(BrowserSignIn, TimesOutAfterFiveMinutesAndALateCallbackChangesNothing) {
    BrowserSignIn flow;
    SocialAuthService auth = flow.service();
    flow.start(auth);
    const QUrl redirect = flow.redirect();
    flow.timers.advance(Milliseconds(299999));
    EXPECT_FALSE(flow.done);
    flow.timers.advance(Milliseconds(1));
    ASSERT_TRUE(flow.done);
    ASSERT_TRUE(flow.error);
    try {
        std::rethrow_exception(flow.error);
    } catch (const TimeoutError& timeout) {
        EXPECT_STREQ(timeout.what(), "OAuth login timed out. Please try again.");
    }
    EXPECT_TRUE(httpRequest(quint16(redirect.port()), redirect.path().toLatin1() + "?token=late").isEmpty());
    EXPECT_FALSE(flow.result);
}

TEST(BrowserSignIn, NoBrowserFailsAndClosesTheListener) {
    BrowserSignIn flow;
    flow.browserWorks = false;
    SocialAuthService auth = flow.service();
    flow.start(auth);
    ASSERT_TRUE(flow.done);
    ASSERT_TRUE(flow.error);
    EXPECT_THROW(std::rethrow_exception(flow.error), SocialAuthError);
    EXPECT_TRUE(httpRequest(quint16(flow.redirect().port()), "/x").isEmpty());
    EXPECT_EQ(flow.timers.pendingCount(), 0);
}

TEST(BrowserSignIn, AWaitTheServiceOutlivesFailsAndClosesTheListener) {
    BrowserSignIn flow;
    quint16 port = 0;
    {
        SocialAuthService auth = flow.service();
        flow.start(auth);
        port = quint16(flow.redirect().port());
        ASSERT_FALSE(flow.done);
    }
    ASSERT_TRUE(flow.done);
    ASSERT_TRUE(flow.error);
    EXPECT_THROW(std::rethrow_exception(flow.error), SocialAuthError);
    EXPECT_EQ(flow.timers.pendingCount(), 0);
    EXPECT_TRUE(httpRequest(port, flow.redirect().path().toLatin1() + "?token=late").isEmpty());
}

TEST(BrowserSignIn, OversizedRequestIsRefused) {
    OAuthLoopbackServer server;
    ASSERT_TRUE(server.listen());
    const QByteArray answer =
        httpRequest(server.port(), "/" + QByteArray(OAuthLoopbackServer::kMaxRequestBytes + 10, 'a'));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 431")) << answer.left(40).toStdString();
}

// ---- Apple ----------------------------------------------------------------------------

class ScriptedApple final : public AppleSignInComponent {
public:
    bool available = true;
    bool availabilityFails = false;
    int availabilityQuestions = 0;
    std::function<AppleIdCredential()> answer;
    QString hashedNonce;
    QStringList scopes;

    QCoro::Task<bool> isAvailable() override {
        ++availabilityQuestions;
        if (availabilityFails) {
            throw std::runtime_error("component broken");
        }
        co_return available;
    }
    QCoro::Task<AppleIdCredential> requestCredential(QStringList requestedScopes, QString nonceHash) override {
        scopes = requestedScopes;
        hashedNonce = nonceHash;
        co_return answer();
    }
};

SocialAuthService withApple(const std::shared_ptr<ScriptedApple>& apple) {
    SocialAuthService::Options options;
    options.apple = apple;
    return SocialAuthService(options);
}

TEST(AppleSignIn, NonceHasThirtyTwoSymbolsWithoutW) {
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._");
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString nonce = SocialAuthService::generateNonce();
        ASSERT_EQ(nonce.size(), 32);
        EXPECT_FALSE(nonce.contains(QLatin1Char('W')));
        for (const QChar c : nonce) {
            ASSERT_TRUE(alphabet.contains(c)) << nonce.toStdString();
        }
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 200);
    EXPECT_EQ(SocialAuthService::sha256Hex(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(AppleSignIn, CredentialCarriesTheRawNonceWhoseHashWasSent) {
    auto apple = std::make_shared<ScriptedApple>();
    apple->answer = [] { return AppleIdCredential{QStringLiteral("id-token")}; };
    SocialAuthService auth = withApple(apple);
    const auto credential = runTask(auth.signInWithApple());
    ASSERT_TRUE(credential);
    EXPECT_EQ(credential->provider, QStringLiteral("apple"));
    EXPECT_EQ(credential->idToken, QStringLiteral("id-token"));
    EXPECT_EQ(credential->accessToken, std::nullopt);
    EXPECT_EQ(SocialAuthService::sha256Hex(credential->nonce), apple->hashedNonce);
    EXPECT_EQ(apple->scopes, (QStringList{QStringLiteral("email"), QStringLiteral("fullName")}));
}

TEST(AppleSignIn, ErrorsMapAsTheScreensExpect) {
    struct Case {
        const char* name;
        std::function<AppleIdCredential()> answer;
        enum { None, Unavailable, PassedOn, MissingToken } outcome;
    };
    const std::vector<Case> cases{
        {"cancelled", []() -> AppleIdCredential { throw AppleAuthorizationError(QStringLiteral("canceled")); },
         Case::None},
        {"unknown", []() -> AppleIdCredential { throw AppleAuthorizationError(QStringLiteral("unknown")); },
         Case::Unavailable},
        {"other code", []() -> AppleIdCredential { throw AppleAuthorizationError(QStringLiteral("failed")); },
         Case::PassedOn},
        {"popup closed",
         []() -> AppleIdCredential { throw AppleCredentialsError(QStringLiteral("POPUP_CLOSED_BY_USER")); },
         Case::None},
        {"user cancelled",
         []() -> AppleIdCredential { throw AppleCredentialsError(QStringLiteral("x user_cancelled")); }, Case::None},
        {"other credentials error", []() -> AppleIdCredential { throw AppleCredentialsError(QStringLiteral("boom")); },
         Case::PassedOn},
        {"no token", [] { return AppleIdCredential{}; }, Case::MissingToken},
    };
    for (const Case& c : cases) {
        auto apple = std::make_shared<ScriptedApple>();
        apple->answer = c.answer;
        SocialAuthService auth = withApple(apple);
        try {
            const auto credential = runTask(auth.signInWithApple());
            EXPECT_EQ(c.outcome, Case::None) << c.name;
            EXPECT_FALSE(credential) << c.name;
        } catch (const SocialAuthError& error) {
            const QString text = QString::fromUtf8(error.what());
            if (c.outcome == Case::Unavailable) {
                EXPECT_EQ(text, QStringLiteral("Sign in with Apple is not available.")) << c.name;
            } else {
                EXPECT_EQ(c.outcome, Case::MissingToken) << c.name;
                EXPECT_EQ(text, QStringLiteral("Missing Apple identity token")) << c.name;
            }
        } catch (const AppleAuthorizationError&) {
            EXPECT_EQ(c.outcome, Case::PassedOn) << c.name;
        } catch (const AppleCredentialsError&) {
            EXPECT_EQ(c.outcome, Case::PassedOn) << c.name;
        }
    }
}

TEST(AppleSignIn, DesktopHasNoAppleSignInAndTheAnswerIsKept) {
    SocialAuthService desktop;
    EXPECT_FALSE(runTask(desktop.isAppleSignInAvailable()));
    try {
        runTask(desktop.signInWithApple());
        ADD_FAILURE() << "expected a failure";
    } catch (const SocialAuthError& error) {
        EXPECT_STREQ(error.what(), "Sign in with Apple is not available on this device.");
    }

    auto apple = std::make_shared<ScriptedApple>();
    apple->availabilityFails = true;
    SocialAuthService auth = withApple(apple);
    EXPECT_FALSE(runTask(auth.isAppleSignInAvailable()));
    apple->availabilityFails = false;
    EXPECT_FALSE(runTask(auth.isAppleSignInAvailable()));  // the failure was kept as false
    EXPECT_EQ(apple->availabilityQuestions, 1);
}

TEST(ServiceProviders, OneSignInServiceAndOneBadgeServicePerContainer) {
    ProviderContainer container;
    const auto auth = container.read(socialAuthServiceProvider);
    ASSERT_TRUE(auth);
    EXPECT_EQ(container.read(socialAuthServiceProvider), auth);
    const auto badge = container.read(badgeServiceProvider);
    ASSERT_TRUE(badge);
    EXPECT_EQ(container.read(badgeServiceProvider), badge);
    EXPECT_FALSE(badge->isSupported());  // nothing is claimed before initialize()
}

}  // namespace
}  // namespace calvora
