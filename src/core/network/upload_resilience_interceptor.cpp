#include "core/network/upload_resilience_interceptor.h"

#include "core/async/delay.h"
#include "core/network/http_client.h"

namespace calvora {

namespace {

bool isRetriedUploadFailure(NetworkErrorKind kind) {
    return kind == NetworkErrorKind::ConnectionTimeout || kind == NetworkErrorKind::SendTimeout ||
           kind == NetworkErrorKind::ConnectionError;
}

}  // namespace

UploadResilienceInterceptor::UploadResilienceInterceptor(std::weak_ptr<HttpClient> client, TimerSource& timers,
                                                         Limits limits)
    : client_(std::move(client)), timers_(timers), limits_(limits) {
}

QCoro::Task<RequestStep> UploadResilienceInterceptor::onRequest(RequestOptions options) {
    if (options.data.isFormData()) {
        options.sendTimeout = limits_.sendTimeout;
        // The transport reads an unset or zero time-out as "no limit".
        if (!options.receiveTimeout || options.receiveTimeout->count() <= 0 ||
            *options.receiveTimeout < limits_.minimumReceiveTimeout) {
            options.receiveTimeout = limits_.minimumReceiveTimeout;
        }
    }
    co_return RequestStep::next(std::move(options));
}

QCoro::Task<ErrorStep> UploadResilienceInterceptor::onError(NetworkException error) {
    const RequestOptions& failed = error.requestOptions();
    if (!failed.data.isFormData() || !isRetriedUploadFailure(error.kind())) {
        co_return ErrorStep::next(std::move(error));
    }
    const QString retryKey = QString::fromLatin1(kRetryExtra);
    bool readable = false;
    const int tries = failed.extra.value(retryKey).toInt(&readable);
    const int done = readable ? tries : 0;
    if (done >= kMaxRetries) {
        co_return ErrorStep::next(std::move(error));
    }
    // FormData is a value: the copy is the clone, and the transport builds its wire form
    // anew at each send.
    RequestOptions again = failed;
    again.extra.insert(retryKey, done + 1);

    const Milliseconds wait = kRetryStep * (done + 1);
    QCoro::Task<> waiting = delay(wait, timers_);
    co_await waiting;

    const std::shared_ptr<HttpClient> client = client_.lock();
    if (!client) {
        co_return ErrorStep::next(std::move(error));
    }
    std::optional<Response> response;
    std::optional<NetworkException> retryFailure;
    try {
        QCoro::Task<Response> resend = client->fetch(std::move(again));
        response.emplace(co_await resend);
    } catch (const NetworkException& failure) {
        retryFailure.emplace(failure);
    }
    if (response) {
        co_return ErrorStep::resolve(std::move(*response));
    }
    co_return ErrorStep::next(std::move(*retryFailure));
}

}  // namespace calvora
