#pragma once

#include "core/network/interceptor.h"
#include "core/network/network_exception.h"
#include "core/network/request_options.h"
#include "core/network/response.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include <memory>

namespace calvora {

// The client-wide settings every request starts from.
struct HttpClientOptions {
    QString baseUrl{};             // joined with relative paths
    HttpTimeout connectTimeout{};  // unset: no limit
    HttpTimeout sendTimeout{};
    HttpTimeout receiveTimeout{};
    HttpHeaders headers{};  // sent with every request unless the request replaces them
    ResponseType responseType = ResponseType::Json;
};

// The program's HTTP client: one QNetworkAccessManager under a chain of interceptors.
//
// A request succeeds with a Response when the server answers with a status of 200-299 and
// fails with a NetworkException otherwise (see NetworkErrorKind), after the interceptors
// have had their say. Time-outs: connect (no connection in time), send (the body stops
// going out for that long), receive (the answer stops coming for that long).
//
// Lives on the UI thread. Destroying the client ends the requests still running with kind
// Cancel; a task may outlive the client safely.
class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpClientOptions& options();
    const HttpClientOptions& options() const;

    // Interceptors run in the order they were added; see Interceptor for the steps.
    void addInterceptor(std::shared_ptr<Interceptor> interceptor);
    QList<std::shared_ptr<Interceptor>> interceptors() const;

    // The method comes from args.options.method, GET when empty.
    QCoro::Task<Response> request(const QString& path, RequestArgs args = {});
    QCoro::Task<Response> get(const QString& path, RequestArgs args = {});
    QCoro::Task<Response> post(const QString& path, RequestArgs args = {});
    QCoro::Task<Response> put(const QString& path, RequestArgs args = {});
    QCoro::Task<Response> patch(const QString& path, RequestArgs args = {});
    QCoro::Task<Response> deleteResource(const QString& path, RequestArgs args = {});
    QCoro::Task<Response> head(const QString& path, RequestArgs args = {});
    // GET whose successful body goes to `savePath` (directories made as needed); the file is
    // replaced only when the whole body has arrived, so a failed download leaves it as it was.
    QCoro::Task<Response> download(const QString& urlOrPath, const QString& savePath, RequestArgs args = {});

    // Sends a complete request through the whole chain: how an interceptor sends again.
    QCoro::Task<Response> fetch(RequestOptions options);

    // The request a call would make: the client's settings merged with the caller's.
    RequestOptions requestOptions(const QString& path, const RequestArgs& args,
                                  const QString& defaultMethod = QStringLiteral("GET")) const;

    // Ends the running requests with kind Cancel; later requests fail the same way.
    void close();
    bool isClosed() const;

private:
    struct Impl;
    std::shared_ptr<Impl> d_;
};

}  // namespace calvora
