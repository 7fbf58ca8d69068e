#include "core/network/unexpected_error_manager.h"

#include <QDebug>
#include <QLoggingCategory>

#include <exception>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcUnexpectedError, "calvora.network.unexpected")

QString deployErrorText(const Json& body) {
    if (body.is_null()) {
        return {};
    }
    if (body.is_object()) {
        const auto found = body.find("message");
        if (found == body.end() || found->is_null()) {
            return {};
        }
        return found->is_string() ? QString::fromStdString(found->get<std::string>())
                                  : QString::fromStdString(found->dump());
    }
    return body.is_string() ? QString::fromStdString(body.get<std::string>()) : QString::fromStdString(body.dump());
}

}  // namespace

void UnexpectedErrorManager::setOnUnexpectedError(std::function<void(const UnexpectedErrorContext&)> callback) {
    callback_ = std::move(callback);
}

void UnexpectedErrorManager::notify(const UnexpectedErrorContext& context) {
    if (!callback_ || count_ >= kMaxReportsPerRun) {
        return;
    }
    const QString key =
        context.method + QLatin1Char(':') + context.path + QLatin1Char(':') + QString::number(context.statusCode);
    const TimerSource::TimePoint now = clock_->now();
    if (key == lastKey_ && lastReportAt_ && now - *lastReportAt_ < kRepeatWindow) {
        return;
    }
    lastReportAt_ = now;
    lastKey_ = key;
    ++count_;
    // A copy: the callback may register another one.
    const auto callback = callback_;
    try {
        callback(context);
    } catch (const std::exception& error) {
        qCWarning(lcUnexpectedError) << "[AutoTicket] report callback failed:" << error.what();
    } catch (...) {
        qCWarning(lcUnexpectedError) << "[AutoTicket] report callback failed";
    }
}

bool isTransientDeployError(const Json& body) {
    if (body.is_null()) {
        return false;
    }
    const QString text = deployErrorText(body);
    const auto both = [&text](const char* first, const char* second) {
        return text.contains(QLatin1String(first)) && text.contains(QLatin1String(second));
    };
    return both("Permission denied", "laravel.log") || both("bootstrap/cache", "Failed to open stream") ||
           both("routes-v7.php", "No such file or directory");
}

bool isReportableServerError(int status, const QString& path, const Json& responseBody) {
    static const int kIgnored[] = {502, 503, 504, 521, 522, 523};
    if (status < 500) {
        return false;
    }
    for (const int ignored : kIgnored) {
        if (status == ignored) {
            return false;
        }
    }
    return !path.contains(QLatin1String("/support")) && !isTransientDeployError(responseBody);
}

bool isRequestBodyLeftOutOfReports(const QString& path) {
    // Money movements and the accounting connection.
    if (path.contains(QLatin1String("/payments")) || path.contains(QLatin1String("/charge")) ||
        path.endsWith(QLatin1String("/brazil-accounting/omie/connect"))) {
        return true;
    }
    // Requests that carry passwords, tokens or server credentials. Compared without regard
    // to case, so no spelling of such a path lets its body through.
    static const char* const kCredentialFragments[] = {
        "/auth/",          // sign-in, social sign-in, registration, password reset, device token
        "regist",          // registration, also with an invitation
        "password",        // change, forgot and reset password
        "token",           // API tokens, device tokens, regenerated and preview tokens
        "/smtp",           // outgoing mail server
        "/mail/accounts",  // mailboxes with their IMAP and SMTP passwords
        "gateway",         // payment gateways and their keys
        "/login",
    };
    const QString lower = path.toLower();
    for (const char* fragment : kCredentialFragments) {
        if (lower.contains(QLatin1String(fragment))) {
            return true;
        }
    }
    return false;
}

}  // namespace calvora
