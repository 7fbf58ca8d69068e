#include "core/network/api_client.h"

#include <QtGlobal>

#ifndef CALVORA_API_BASE_URL_DEFAULT
#define CALVORA_API_BASE_URL_DEFAULT ""
#endif

namespace calvora {

using namespace std::chrono_literals;

QString apiBaseUrl() {
    const QString fromEnvironment = qEnvironmentVariable("CALVORA_API_BASE_URL").trimmed();
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QStringLiteral(CALVORA_API_BASE_URL_DEFAULT);
}

HttpClientOptions backendHttpClientOptions() {
    HttpClientOptions options;
    options.baseUrl = apiBaseUrl();
    options.connectTimeout = 30s;
    options.sendTimeout = 30s;
    options.receiveTimeout = 30s;
    options.headers = {{QStringLiteral("Accept"), QStringLiteral("application/json")},
                       {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    return options;
}

ApiClient::ApiClient(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

QCoro::Task<Response> ApiClient::get(const QString& path, Json queryParameters, HttpOptions options) const {
    return client_->get(path, {.queryParameters = std::move(queryParameters), .options = std::move(options)});
}

QCoro::Task<Response> ApiClient::post(const QString& path, RequestData data, HttpOptions options,
                                      std::optional<CancelToken> cancelToken) const {
    return client_->post(
        path, {.data = std::move(data), .options = std::move(options), .cancelToken = std::move(cancelToken)});
}

QCoro::Task<Response> ApiClient::put(const QString& path, RequestData data) const {
    return client_->put(path, {.data = std::move(data)});
}

QCoro::Task<Response> ApiClient::patch(const QString& path, RequestData data, HttpOptions options) const {
    return client_->patch(path, {.data = std::move(data), .options = std::move(options)});
}

QCoro::Task<Response> ApiClient::deleteResource(const QString& path, RequestData data, Json queryParameters,
                                                HttpOptions options) const {
    return client_->deleteResource(
        path, {.data = std::move(data), .queryParameters = std::move(queryParameters), .options = std::move(options)});
}

QCoro::Task<Response> ApiClient::postFormData(const QString& path, FormData form) const {
    HttpOptions options;
    options.headers.set(QStringLiteral("Content-Type"), QStringLiteral("multipart/form-data"));
    return client_->post(path, {.data = std::move(form), .options = std::move(options)});
}

QCoro::Task<Response> ApiClient::download(const QString& urlOrPath, const QString& savePath) const {
    return client_->download(urlOrPath, savePath);
}

}  // namespace calvora
