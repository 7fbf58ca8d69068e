#pragma once

#include "core/async/timer_source.h"
#include "core/utils/oauth_callback_result.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QTcpServer;
class QTcpSocket;

namespace calvora {

// What Apple sign-in gives the session: the identity token and the raw nonce whose
// hash went into the request.
struct SocialAuthCredential {
    QString provider;
    QString idToken;
    std::optional<QString> accessToken;
    QString nonce;

    bool operator==(const SocialAuthCredential&) const = default;
};

// A sign-in that failed in a way the screen shows (its text is the message).
class SocialAuthError : public std::runtime_error {
public:
    explicit SocialAuthError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The platform's Apple sign-in component.
struct AppleIdCredential {
    std::optional<QString> identityToken;
};

class AppleAuthorizationError : public std::runtime_error {
public:
    explicit AppleAuthorizationError(QString code, const QString& message = {})
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()), m_code(std::move(code)) {}
    const QString& code() const { return m_code; }

private:
    QString m_code;
};

class AppleCredentialsError : public std::runtime_error {
public:
    explicit AppleCredentialsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class AppleSignInComponent {
public:
    virtual ~AppleSignInComponent() = default;
    virtual QCoro::Task<bool> isAvailable() = 0;
    // Scopes "email" and "fullName"; `hashedNonce` goes into the request.
    virtual QCoro::Task<AppleIdCredential> requestCredential(QStringList scopes, QString hashedNonce) = 0;
};

// Linux desktops have no Apple sign-in component: never available.
std::shared_ptr<AppleSignInComponent> desktopAppleSignIn();

// The one-shot HTTP listener on 127.0.0.1 that receives the browser's return from the
// sign-in page. Its callback path carries a random state (256 bits); only a request to
// exactly that path is the callback, anything else gets 404 and the listener keeps
// waiting, so another page or program on this machine can neither hand the program a
// token of its choosing nor end the attempt. It accepts one callback and then closes.
class OAuthLoopbackServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxRequestBytes = 8 * 1024;

    explicit OAuthLoopbackServer(QObject* parent = nullptr);
    ~OAuthLoopbackServer() override;

    // Binds 127.0.0.1 on a port the system picks; false when that failed.
    bool listen();
    void close();
    bool isListening() const;
    quint16 port() const;
    QHostAddress address() const;

    // "/callback/" and the state.
    QString callbackPath() const;
    // "http://localhost:<port>" and the callback path.
    QString redirectUrl() const;
    const QString& state() const { return m_state; }

    // 32 bytes of the system's secure random source, base64url without padding.
    static QString randomState();
    // The page the browser shows after the callback.
    static QByteArray callbackPage(bool failed);

signals:
    // Once, for the first request to the callback path.
    void callbackReceived(const calvora::OAuthCallbackResult& result);

private:
    void acceptConnections();
    void readRequest(QTcpSocket* socket);
    static void answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& contentType,
                       const QByteArray& body);

    QTcpServer* m_server = nullptr;
    QString m_state;
    bool m_answered = false;
};

// External sign-in: Google through the system browser and the loopback listener,
// Apple through the platform's component with a hashed nonce.
class SocialAuthService {
public:
    using UrlOpener = std::function<bool(const QUrl& url)>;

    struct Options {
        QString apiBaseUrl;                           // empty: the build's API base URL
        UrlOpener openUrl;                            // empty: the system browser
        TimerSource* timers = nullptr;                // null: the system timers
        Milliseconds timeout{300000};                 // per browser sign-in attempt
        std::shared_ptr<AppleSignInComponent> apple;  // null: the desktop's (none)
    };

    SocialAuthService();
    explicit SocialAuthService(Options options);

    // Opens the backend's Google sign-in page and waits for the browser's return, at
    // most the time-out. Fails with SocialAuthError("Could not launch OAuth URL") when no
    // browser opens and with TimeoutError("OAuth login timed out. Please try again.").
    QCoro::Task<OAuthCallbackResult> startExternalOAuth();

    // The component's first answer, kept; a failure counts (and is kept) as false.
    QCoro::Task<bool> isAppleSignInAvailable();
    // None when the user cancelled.
    QCoro::Task<std::optional<SocialAuthCredential>> signInWithApple();

    // 32 characters from the 64 symbols 0-9, A-Z without W, a-z, "-", "." and "_".
    static QString generateNonce(int length = 32);
    // SHA-256 of the UTF-8 bytes as 64 lower-case hexadecimal digits.
    static QString sha256Hex(const QString& text);
    // The sign-in page address for a redirect address.
    static QUrl signInUrl(const QString& baseUrl, const QString& redirectUrl);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace calvora
