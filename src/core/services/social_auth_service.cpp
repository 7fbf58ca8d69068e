#include "core/services/social_auth_service.h"

#include "core/async/async_errors.h"
#include "core/network/api_client.h"
#include "core/router/route_uri.h"
#include "core/services/service_texts.h"
#include "core/services/services_log.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace calvora {

namespace {

constexpr int kSocketIdleMs = 10000;
constexpr auto kRequestBufferProperty = "calvoraRequestBuffer";
constexpr auto kAnsweredProperty = "calvoraAnswered";

class DesktopAppleSignIn final : public AppleSignInComponent {
public:
    QCoro::Task<bool> isAvailable() override { co_return false; }
    QCoro::Task<AppleIdCredential> requestCredential(QStringList, QString) override {
        throw AppleAuthorizationError(QStringLiteral("unknown"), QStringLiteral("No Apple sign-in on this platform"));
        co_return AppleIdCredential{};
    }
};

// Constant-time comparison, so the response time tells nothing about the state.
bool sameSecret(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace

namespace social_auth_detail {

// The outcome of one browser sign-in: decided once, by the callback, the time-out or
// the failure to open the browser; whoever comes later finds it decided.
struct OAuthAttempt {
    std::unique_ptr<OAuthLoopbackServer> server;
    TimerHandle timer;
    std::optional<OAuthCallbackResult> result;
    std::exception_ptr error;
    bool decided = false;
    std::coroutine_handle<> waiter;

    void decide(std::optional<OAuthCallbackResult> value, std::exception_ptr failure) {
        if (decided) {
            return;
        }
        decided = true;
        result = std::move(value);
        error = std::move(failure);
        timer.cancel();
        if (server) {
            server->close();
        }
        if (auto handle = std::exchange(waiter, {})) {
            handle.resume();
        }
    }
};

struct OAuthAttemptAwaiter {
    std::shared_ptr<OAuthAttempt> attempt;
    bool await_ready() const noexcept { return attempt->decided; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { attempt->waiter = waiter; }
    void await_resume() const noexcept {}
};

}  // namespace social_auth_detail

namespace {

std::optional<QString> queryValue(const QMap<QString, QString>& query, const char* key) {
    const auto it = query.constFind(QString::fromLatin1(key));
    if (it == query.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

}  // namespace

std::shared_ptr<AppleSignInComponent> desktopAppleSignIn() {
    static const auto component = std::make_shared<DesktopAppleSignIn>();
    return component;
}

// ---------------------------------------------------------------------------------------
// OAuthLoopbackServer

OAuthLoopbackServer::OAuthLoopbackServer(QObject* parent) : QObject(parent), m_state(randomState()) {
}

OAuthLoopbackServer::~OAuthLoopbackServer() {
    close();
}

QString OAuthLoopbackServer::randomState() {
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool OAuthLoopbackServer::listen() {
    if (!m_server) {
        m_server = new QTcpServer(this);
        m_server->setMaxPendingConnections(8);
        connect(m_server, &QTcpServer::newConnection, this, &OAuthLoopbackServer::acceptConnections);
    }
    return m_server->isListening() || m_server->listen(QHostAddress(QHostAddress::LocalHost), 0);
}

void OAuthLoopbackServer::close() {
    if (m_server) {
        m_server->close();
    }
}

bool OAuthLoopbackServer::isListening() const {
    return m_server && m_server->isListening();
}

quint16 OAuthLoopbackServer::port() const {
    return m_server ? m_server->serverPort() : 0;
}

QHostAddress OAuthLoopbackServer::address() const {
    return m_server ? m_server->serverAddress() : QHostAddress();
}

QString OAuthLoopbackServer::callbackPath() const {
    return QStringLiteral("/callback/") + m_state;
}

QString OAuthLoopbackServer::redirectUrl() const {
    return QStringLiteral("http://localhost:") + QString::number(port()) + callbackPath();
}

QByteArray OAuthLoopbackServer::callbackPage(bool failed) {
    const QByteArray heading = failed ? "Authentication Failed" : "Login Successful!";
    const QByteArray colour = failed ? "#d32f2f" : "#2e7d32";
    const QByteArray text =
        failed ? "An error occurred. Please try again in the app." : "You can close this tab and return to the app.";
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Calvora</title><style>"
           "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
           "background:#f5f5f5;font-family:sans-serif}"
           ".card{background:#fff;padding:40px 48px;border-radius:12px;text-align:center;"
           "box-shadow:0 2px 12px rgba(0,0,0,.1)}"
           "h1{color:" +
           colour + ";margin:0 0 12px}p{color:#555;margin:0}</style></head><body><div class=\"card\"><h1>" + heading +
           "</h1><p>" + text + "</p></div></body></html>\n";
}

void OAuthLoopbackServer::acceptConnections() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // The socket lives on its own, so an answer still goes out after the listener
        // closed; it ends when the peer is gone or after a quiet while.
        socket->setParent(nullptr);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kSocketIdleMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        QPointer<OAuthLoopbackServer> self(this);
        connect(socket, &QTcpSocket::readyRead, socket, [self, socket] {
            if (self) {
                self->readRequest(socket);
            } else {
                socket->abort();
            }
        });
    }
}

void OAuthLoopbackServer::answer(QTcpSocket* socket, int status, const QByteArray& reason,
                                 const QByteArray& contentType, const QByteArray& body) {
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    response += "Content-Type: " + contentType + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n";
    response += body;
    socket->setProperty(kAnsweredProperty, true);
    socket->write(response);
    socket->disconnectFromHost();
}

void OAuthLoopbackServer::readRequest(QTcpSocket* socket) {
    if (socket->property(kAnsweredProperty).toBool()) {
        socket->readAll();  // one request per connection; the rest is ignored
        return;
    }
    QByteArray buffer = socket->property(kRequestBufferProperty).toByteArray() + socket->readAll();
    qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        headerEnd = buffer.indexOf("\n\n");
    }
    if (headerEnd > kMaxRequestBytes || (headerEnd < 0 && buffer.size() > kMaxRequestBytes)) {
        socket->setProperty(kRequestBufferProperty, QVariant());
        answer(socket, 431, "Request Header Fields Too Large", "text/plain", "Request too large");
        return;
    }
    if (headerEnd < 0) {
        socket->setProperty(kRequestBufferProperty, buffer);
        return;
    }
    socket->setProperty(kRequestBufferProperty, QVariant());
    const QByteArray requestLine = buffer.left(buffer.indexOf('\n')).trimmed();
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/") || !parts[1].startsWith('/')) {
        answer(socket, 400, "Bad Request", "text/plain", "Bad request");
        return;
    }
    const QByteArray target = parts[1];
    const qsizetype question = target.indexOf('?');
    const QByteArray path = question < 0 ? target : target.left(question);
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    if (m_answered || !sameSecret(path, callbackPath().toLatin1())) {
        answer(socket, 404, "Not Found", "text/plain; charset=utf-8", "Not found");
        return;
    }
    m_answered = true;
    const QMap<QString, QString> parameters =
        RouteUri::parse(QStringLiteral("/?") + QString::fromUtf8(query)).queryParameters();
    OAuthCallbackResult result;
    result.token = queryValue(parameters, "token");
    result.userId = queryValue(parameters, "user_id");
    result.name = queryValue(parameters, "name");
    result.error = queryValue(parameters, "error");
    answer(socket, 200, "OK", "text/html; charset=utf-8", callbackPage(result.error.has_value()));
    close();
    emit callbackReceived(result);
}

// ---------------------------------------------------------------------------------------
// SocialAuthService

struct SocialAuthService::Shared {
    Options options;
    std::optional<bool> appleAvailable;
    // Browser sign-ins still waiting. They end with the service: nothing else would ever
    // end a wait whose browser never returns, and its listener would stay open.
    std::vector<std::weak_ptr<social_auth_detail::OAuthAttempt>> browserAttempts;

    ~Shared() {
        for (const auto& weak : std::exchange(browserAttempts, {})) {
            if (const auto attempt = weak.lock()) {
                attempt->decide(std::nullopt,
                                std::make_exception_ptr(SocialAuthError(QStringLiteral("The sign-in was abandoned"))));
            }
        }
    }
};

SocialAuthService::SocialAuthService() : SocialAuthService(Options{}) {
}

SocialAuthService::SocialAuthService(Options options) : m_shared(std::make_shared<Shared>()) {
    m_shared->options = std::move(options);
    if (!m_shared->options.apple) {
        m_shared->options.apple = desktopAppleSignIn();
    }
}

QUrl SocialAuthService::signInUrl(const QString& baseUrl, const QString& redirectUrl) {
    QString base = baseUrl;
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return QUrl(base + QStringLiteral("/auth/social/google/redirect?redirect_to=") + encodeUriComponent(redirectUrl),
                QUrl::StrictMode);
}

QCoro::Task<OAuthCallbackResult> SocialAuthService::startExternalOAuth() {
    using social_auth_detail::OAuthAttempt;
    auto attempt = std::make_shared<OAuthAttempt>();
    {
        // Held only until the wait begins: the service ends a wait it outlives (see Shared).
        const std::shared_ptr<Shared> shared = m_shared;
        std::erase_if(shared->browserAttempts, [](const auto& weak) { return weak.expired(); });
        shared->browserAttempts.push_back(attempt);
        attempt->server = std::make_unique<OAuthLoopbackServer>();
        if (!attempt->server->listen()) {
            throw SocialAuthError(QStringLiteral("Could not start the sign-in callback listener"));
        }
        const QString base = shared->options.apiBaseUrl.isEmpty() ? apiBaseUrl() : shared->options.apiBaseUrl;
        const QUrl address = signInUrl(base, attempt->server->redirectUrl());
        const UrlOpener open = shared->options.openUrl
                                   ? shared->options.openUrl
                                   : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
        std::weak_ptr<OAuthAttempt> weak = attempt;
        QObject::connect(attempt->server.get(), &OAuthLoopbackServer::callbackReceived, attempt->server.get(),
                         [weak](const OAuthCallbackResult& result) {
                             if (const auto current = weak.lock()) {
                                 current->decide(result, nullptr);
                             }
                         });
        if (!address.isValid() || !open(address)) {
            attempt->server->close();
            throw SocialAuthError(QStringLiteral("Could not launch OAuth URL"));
        }
        TimerSource& timers = shared->options.timers ? *shared->options.timers : TimerSource::system();
        if (!attempt->decided) {
            attempt->timer = timers.start(shared->options.timeout, [weak] {
                if (const auto current = weak.lock()) {
                    current->decide(std::nullopt,
                                    std::make_exception_ptr(TimeoutError("OAuth login timed out. Please try again.")));
                }
            });
        }
    }
    social_auth_detail::OAuthAttemptAwaiter decision{attempt};
    co_await decision;
    if (attempt->error) {
        std::rethrow_exception(attempt->error);
    }
    co_return *attempt->result;
}

QCoro::Task<bool> SocialAuthService::isAppleSignInAvailable() {
    const std::shared_ptr<Shared> shared = m_shared;
    if (shared->appleAvailable) {
        co_return *shared->appleAvailable;
    }
    bool available = false;
    try {
        auto asking = shared->options.apple->isAvailable();
        available = co_await asking;
    } catch (...) {
        available = false;
    }
    if (!shared->appleAvailable) {
        shared->appleAvailable = available;
    }
    co_return *shared->appleAvailable;
}

QCoro::Task<std::optional<SocialAuthCredential>> SocialAuthService::signInWithApple() {
    const std::shared_ptr<Shared> shared = m_shared;
    auto asking = isAppleSignInAvailable();
    const bool available = co_await asking;
    if (!available) {
        throw SocialAuthError(serviceText(&AppLocalizations::appleSignInNotAvailableOnDevice));
    }
    const QString nonce = generateNonce();
    const QString hashedNonce = sha256Hex(nonce);
    AppleIdCredential credential;
    try {
        auto requesting = shared->options.apple->requestCredential(
            {QStringLiteral("email"), QStringLiteral("fullName")}, hashedNonce);
        credential = co_await requesting;
    } catch (const AppleAuthorizationError& error) {
        if (error.code() == QLatin1String("canceled")) {
            co_return std::nullopt;
        }
        if (error.code() == QLatin1String("unknown")) {
            throw SocialAuthError(serviceText(&AppLocalizations::appleSignInUnavailable));
        }
        throw;
    } catch (const AppleCredentialsError& error) {
        const QString message = QString::fromUtf8(error.what()).toLower();
        if (message.contains(QLatin1String("popup_closed_by_user")) ||
            message.contains(QLatin1String("user_cancelled"))) {
            co_return std::nullopt;
        }
        throw;
    }
    if (!credential.identityToken || credential.identityToken->isEmpty()) {
        throw SocialAuthError(QStringLiteral("Missing Apple identity token"));
    }
    co_return SocialAuthCredential{QStringLiteral("apple"), *credential.identityToken, std::nullopt, nonce};
}

QString SocialAuthService::generateNonce(int length) {
    static const QString symbols = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._");
    static_assert(sizeof("0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._") - 1 == 64);
    QString nonce;
    nonce.reserve(length);
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < length; ++i) {
        nonce.append(symbols.at(static_cast<qsizetype>(random->bounded(quint32(symbols.size())))));
    }
    return nonce;
}

QString SocialAuthService::sha256Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace calvora
