#include "core/geo/outside_http.h"

#include "core/async/timeout.h"
#include "core/network/network_exception.h"

namespace calvora {

std::shared_ptr<HttpClient> outsideHttpClient() {
    static const std::shared_ptr<HttpClient> client = [] {
        HttpClientOptions options;
        options.responseType = ResponseType::Bytes;
        return std::make_shared<HttpClient>(options);
    }();
    return client;
}

QCoro::Task<OutsideReply> outsideGet(std::shared_ptr<HttpClient> client, QString url, Json queryParameters,
                                     HttpHeaders headers, Milliseconds limit, TimerSource& timers) {
    CancelToken cancel;
    RequestArgs args;
    args.queryParameters = std::move(queryParameters);
    args.options.headers = std::move(headers);
    args.options.responseType = ResponseType::Bytes;
    args.options.receiveTimeout = limit;
    args.cancelToken = cancel;

    OutsideReply reply;
    try {
        auto request = client->get(url, std::move(args));
        auto limited = withTimeout(std::move(request), limit, "The request timed out", timers);
        const Response response = co_await limited;
        reply.statusCode = response.statusCode;
        reply.body = response.bytes;
    } catch (const NetworkException& error) {
        if (error.kind() != NetworkErrorKind::BadResponse || !error.response())
            throw;
        reply.statusCode = error.response()->statusCode;
        reply.body = error.response()->bytes;
    } catch (const TimeoutError&) {
        cancel.cancel(QStringLiteral("time limit"));
        throw;
    }
    co_return reply;
}

}  // namespace calvora
