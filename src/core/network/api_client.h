#pragma once

#include "core/network/http_client.h"

#include <memory>

namespace calvora {

// The backend API root: the environment variable CALVORA_API_BASE_URL when set and not
// empty, else the value the program was built with.
QString apiBaseUrl();

// The settings of the backend client: the API root, 30 s for each time-out, and JSON in
// both directions ("Accept" and "Content-Type" "application/json").
HttpClientOptions backendHttpClientOptions();

// The thin wrapper data sources call. It maps nothing: every failure, a status outside
// 200-299 included, reaches the caller as the client's NetworkException. Paths are relative
// to the client's base URL; an absolute URL is used unchanged.
class ApiClient {
public:
    explicit ApiClient(std::shared_ptr<HttpClient> client);

    HttpClient& client() const { return *client_; }

    QCoro::Task<Response> get(const QString& path, Json queryParameters = nullptr, HttpOptions options = {}) const;
    QCoro::Task<Response> post(const QString& path, RequestData data = {}, HttpOptions options = {},
                               std::optional<CancelToken> cancelToken = std::nullopt) const;
    QCoro::Task<Response> put(const QString& path, RequestData data = {}) const;
    QCoro::Task<Response> patch(const QString& path, RequestData data = {}, HttpOptions options = {}) const;
    // DELETE (a keyword in C++, hence the name).
    QCoro::Task<Response> deleteResource(const QString& path, RequestData data = {}, Json queryParameters = nullptr,
                                         HttpOptions options = {}) const;
    // POST of a multipart form; the client sets the content type with the form's boundary.
    QCoro::Task<Response> postFormData(const QString& path, FormData form) const;
    // GET of `urlOrPath` into the file `savePath`.
    QCoro::Task<Response> download(const QString& urlOrPath, const QString& savePath) const;

private:
    std::shared_ptr<HttpClient> client_;
};

}  // namespace calvora
