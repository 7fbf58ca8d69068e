#include "core/network/http_client.h"

#include "core/network/http_transfer.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>

#include <algorithm>

namespace calvora {

struct HttpClient::Impl {
    HttpClientOptions options;
    QList<std::shared_ptr<Interceptor>> interceptors;
    // Owns the transfers and their replies. See ~Impl for when it goes.
    QNetworkAccessManager* manager = new QNetworkAccessManager;
    QList<QPointer<HttpTransfer>> transfers;
    bool closed = false;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    void cancelRunning(bool resumeAtOnce);

    // The network layer opens at most this many HTTP/1.1 connections to one server and
    // queues further requests inside; the client mirrors that queue so a request starts its
    // connect time-out only when it can actually connect.
    static constexpr int connectionsPerServer = 6;
    struct ServerConnections {
        int held = 0;
        QList<QPointer<HttpTransfer>> waiting;
    };
    QHash<QString, ServerConnections> servers;

    void admit(HttpTransfer& transfer, const QString& server);
    void release(HttpTransfer& transfer, const QString& server);

    static QCoro::Task<Response> run(std::shared_ptr<Impl> self, RequestOptions options);
    static QCoro::Task<Response> send(std::shared_ptr<Impl> self, RequestOptions options);
};

namespace {

NetworkException toNetworkException(std::exception_ptr thrown, const RequestOptions& options) {
    try {
        std::rethrow_exception(thrown);
    } catch (const NetworkException& error) {
        return error;
    } catch (const std::exception& error) {
        return NetworkException(NetworkErrorKind::Unknown, QString::fromUtf8(error.what()), options);
    } catch (...) {
        return NetworkException(NetworkErrorKind::Unknown, QStringLiteral("An unexpected error occurred."), options);
    }
}

std::optional<NetworkException> cancelledBefore(const RequestOptions& options) {
    if (!options.cancelToken || !options.cancelToken->isCancelled()) {
        return std::nullopt;
    }
    const QString reason = options.cancelToken->reason();
    return NetworkException(NetworkErrorKind::Cancel,
                            reason.isEmpty() ? QStringLiteral("The request was cancelled.")
                                             : QStringLiteral("The request was cancelled: %1").arg(reason),
                            options);
}

}  // namespace

QCoro::Task<Response> HttpClient::Impl::run(std::shared_ptr<Impl> self, RequestOptions options) {
    // Interceptors added while this request runs apply from the next request on.
    const QList<std::shared_ptr<Interceptor>> chain = self->interceptors;
    std::optional<NetworkException> failure;

    for (const auto& link : chain) {
        if ((failure = cancelledBefore(options))) {
            break;
        }
        std::optional<RequestStep> step;
        try {
            step.emplace(co_await link->onRequest(options));
        } catch (...) {
            failure = toNetworkException(std::current_exception(), options);
            break;
        }
        if (step->action() == RequestStep::Action::Resolve) {
            co_return std::move(*step->response());
        }
        if (step->action() == RequestStep::Action::Reject) {
            throw std::move(*step->error());
        }
        options = std::move(*step->passed());
    }

    if (!failure) {
        std::optional<Response> response;
        try {
            response.emplace(co_await send(self, options));
        } catch (...) {
            failure = toNetworkException(std::current_exception(), options);
        }
        if (response) {
            for (const auto& link : chain) {
                std::optional<ResponseStep> step;
                try {
                    step.emplace(co_await link->onResponse(*response));
                } catch (...) {
                    failure = toNetworkException(std::current_exception(), options);
                    break;
                }
                if (step->action() == ResponseStep::Action::Reject) {
                    throw std::move(*step->error());
                }
                response =
                    std::move(step->action() == ResponseStep::Action::Resolve ? *step->response() : *step->passed());
                if (step->action() == ResponseStep::Action::Resolve) {
                    break;
                }
            }
            if (!failure) {
                co_return std::move(*response);
            }
        }
    }

    for (const auto& link : chain) {
        std::optional<ErrorStep> step;
        try {
            step.emplace(co_await link->onError(*failure));
        } catch (...) {
            failure = toNetworkException(std::current_exception(), failure->requestOptions());
            continue;
        }
        if (step->action() == ErrorStep::Action::Resolve) {
            co_return std::move(*step->response());
        }
        if (step->action() == ErrorStep::Action::Reject) {
            throw std::move(*step->error());
        }
        failure = std::move(*step->passed());
    }
    throw std::move(*failure);
}

QCoro::Task<Response> HttpClient::Impl::send(std::shared_ptr<Impl> self, RequestOptions options) {
    if (self->closed) {
        throw NetworkException(NetworkErrorKind::Cancel, QStringLiteral("The HTTP client was closed."),
                               std::move(options));
    }
    const QUrl url = options.uri();
    const QString server =
        url.scheme().toLower() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':') +
        QString::number(url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
    auto outcome = std::make_shared<TransferOutcome>();
    auto* transfer = new HttpTransfer(*self->manager, std::move(options), outcome);
    self->transfers.removeIf([](const QPointer<HttpTransfer>& running) { return running.isNull(); });
    self->transfers.append(transfer);
    std::weak_ptr<Impl> weak = self;
    transfer->setOnComplete([weak, server](HttpTransfer& done) {
        if (const auto impl = weak.lock()) {
            impl->release(done, server);
        }
    });
    self->admit(*transfer, server);
    co_await TransferAwaiter(outcome);
    if (outcome->error) {
        throw std::move(*outcome->error);
    }
    co_return std::move(*outcome->response);
}

HttpClient::Impl::~Impl() {
    // A progress callback may have ended the client from inside a reply's signal: that reply
    // (and so the manager) may only go through the event loop. Otherwise the manager goes
    // now, with whatever transfers and replies remain, so nothing is left behind when the
    // event loop never runs again.
    const bool insideReply =
        std::any_of(transfers.cbegin(), transfers.cend(),
                    [](const QPointer<HttpTransfer>& transfer) { return transfer && transfer->callingOut(); });
    if (insideReply) {
        manager->deleteLater();
    } else {
        delete manager;
    }
}

void HttpClient::Impl::cancelRunning(bool resumeAtOnce) {
    closed = true;
    const QString message = QStringLiteral("The HTTP client was closed.");
    const auto running = std::exchange(transfers, {});
    for (const QPointer<HttpTransfer>& transfer : running) {
        if (!transfer) {
            continue;
        }
        if (resumeAtOnce) {
            transfer->abortNow(NetworkErrorKind::Cancel, message);
        } else {
            transfer->abortWith(NetworkErrorKind::Cancel, message);
        }
    }
    if (!resumeAtOnce) {
        return;
    }
    for (const QPointer<HttpTransfer>& transfer : running) {
        if (transfer && transfer->callingOut()) {
            transfers.append(transfer);  // left to the event loop, see ~Impl
        } else {
            delete transfer.data();
        }
    }
}

void HttpClient::Impl::admit(HttpTransfer& transfer, const QString& server) {
    ServerConnections& connections = servers[server];
    const bool queued = connections.held >= connectionsPerServer;
    if (queued) {
        connections.waiting.append(&transfer);
    } else {
        ++connections.held;
        transfer.setHoldsConnection(true);
    }
    transfer.start(queued);
}

void HttpClient::Impl::release(HttpTransfer& transfer, const QString& server) {
    const auto found = servers.find(server);
    if (found == servers.end()) {
        return;
    }
    ServerConnections& connections = *found;
    if (!transfer.holdsConnection()) {
        connections.waiting.removeIf([&](const QPointer<HttpTransfer>& waiting) { return waiting == &transfer; });
    } else {
        transfer.setHoldsConnection(false);
        --connections.held;
        while (!connections.waiting.isEmpty()) {
            const QPointer<HttpTransfer> next = connections.waiting.takeFirst();
            if (next) {
                ++connections.held;
                next->setHoldsConnection(true);
                next->beginConnecting();
                break;
            }
        }
    }
    if (connections.held == 0 && connections.waiting.isEmpty()) {
        servers.erase(found);
    }
}

HttpClient::HttpClient(HttpClientOptions options) : d_(std::make_shared<Impl>()) {
    d_->options = std::move(options);
}

HttpClient::~HttpClient() {
    // The requests still running end now, their callers resumed before this returns: the
    // program (or a test) may be ending, and a request waiting for an event loop that never
    // runs again would keep its coroutine frames, its request and this client's network
    // manager for good.
    d_->cancelRunning(true);
}

HttpClientOptions& HttpClient::options() {
    return d_->options;
}

const HttpClientOptions& HttpClient::options() const {
    return d_->options;
}

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) {
    if (interceptor) {
        d_->interceptors.append(std::move(interceptor));
    }
}

QList<std::shared_ptr<Interceptor>> HttpClient::interceptors() const {
    return d_->interceptors;
}

RequestOptions HttpClient::requestOptions(const QString& path, const RequestArgs& args,
                                          const QString& defaultMethod) const {
    const HttpClientOptions& base = d_->options;
    const HttpOptions& call = args.options;
    RequestOptions options;
    options.method = (call.method.isEmpty() ? defaultMethod : call.method).toUpper();
    options.baseUrl = base.baseUrl;
    options.path = path;
    options.queryParameters = args.queryParameters;
    options.headers = base.headers;
    options.headers.merge(call.headers);
    options.data = args.data;
    options.responseType = call.responseType.value_or(base.responseType);
    options.connectTimeout = base.connectTimeout;
    options.sendTimeout = call.sendTimeout ? call.sendTimeout : base.sendTimeout;
    options.receiveTimeout = call.receiveTimeout ? call.receiveTimeout : base.receiveTimeout;
    options.extra = call.extra;
    options.cancelToken = args.cancelToken;
    options.onSendProgress = args.onSendProgress;
    options.onReceiveProgress = args.onReceiveProgress;
    return options;
}

QCoro::Task<Response> HttpClient::request(const QString& path, RequestArgs args) {
    return Impl::run(d_, requestOptions(path, args));
}

QCoro::Task<Response> HttpClient::get(const QString& path, RequestArgs args) {
    args.options.method = QStringLiteral("GET");
    return request(path, std::move(args));
}

QCoro::Task<Response> HttpClient::post(const QString& path, RequestArgs args) {
    args.options.method = QStringLiteral("POST");
    return request(path, std::move(args));
}

QCoro::Task<Response> HttpClient::put(const QString& path, RequestArgs args) {
    args.options.method = QStringLiteral("PUT");
    return request(path, std::move(args));
}

QCoro::Task<Response> HttpClient::patch(const QString& path, RequestArgs args) {
    args.options.method = QStringLiteral("PATCH");
    return request(path, std::move(args));
}

QCoro::Task<Response> HttpClient::deleteResource(const QString& path, RequestArgs args) {
    args.options.method = QStringLiteral("DELETE");
    return request(path, std::move(args));
}

QCoro::Task<Response> HttpClient::head(const QString& path, RequestArgs args) {
    args.options.method = QStringLiteral("HEAD");
    return request(path, std::move(args));
}

QCoro::Task<Response> HttpClient::download(const QString& urlOrPath, const QString& savePath, RequestArgs args) {
    RequestOptions options = requestOptions(urlOrPath, args);
    options.savePath = savePath;
    return Impl::run(d_, std::move(options));
}

QCoro::Task<Response> HttpClient::fetch(RequestOptions options) {
    return Impl::run(d_, std::move(options));
}

void HttpClient::close() {
    d_->cancelRunning(false);
}

bool HttpClient::isClosed() const {
    return d_->closed;
}

}  // namespace calvora
