#include "core/uploads/storage_service.h"

#include "core/json/json_io.h"
#include "core/network/api_client.h"
#include "core/network/form_data.h"
#include "core/network/http_client.h"
#include "core/network/network_exception.h"
#include "platform/firebase_service.h"
#include "core/uploads/secure_storage_service.h"
#include "core/uploads/uploads_log.h"

#include <exception>
#include <string>
#include <utility>

namespace calvora {

namespace {

const char* const kUploadErrorPrefix = "Erro no upload: ";
const char* const kPathErrorPrefix = "Upload failed: ";

QString failureText(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppException*>(&error)) {
        return app->message();
    }
    if (const auto* network = dynamic_cast<const NetworkException*>(&error)) {
        return network->message();
    }
    return QString::fromUtf8(error.what());
}

UploadError statusError(const char* prefix, const Response& response) {
    const QString body = QString::fromUtf8(response.bytes);
    return UploadError(
        QString::fromLatin1(prefix) + QString::number(response.statusCode) + QStringLiteral(" - ") + body,
        response.statusCode, body);
}

// The text under `key` in the reply's "data" object, else at its top level; none when
// neither holds one. A value there that is not text is refused.
std::optional<QString> storedPlace(const Response& response, const char* key) {
    const JsonResult<Json> parsed = parseJson(QByteArrayView(response.bytes));
    const QString body = QString::fromUtf8(response.bytes);
    if (!parsed || !parsed.value().is_object()) {
        throw UploadError(QStringLiteral("Upload response is not a JSON object"), response.statusCode, body);
    }
    const Json& root = parsed.value();
    const Json* value = nullptr;
    if (const auto data = root.find("data"); data != root.end() && data->is_object()) {
        if (const auto found = data->find(key); found != data->end() && !found->is_null()) {
            value = &*found;
        }
    }
    if (!value) {
        if (const auto found = root.find(key); found != root.end() && !found->is_null()) {
            value = &*found;
        }
    }
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw UploadError(QStringLiteral("Upload response has a %1 that is not a text").arg(QLatin1String(key)),
                          response.statusCode, body);
    }
    return QString::fromStdString(value->get<std::string>());
}

// The URL of the stored file from a 200 or 201 answer.
QString storedUrl(const Response& response) {
    if (response.statusCode != 200 && response.statusCode != 201) {
        throw statusError(kUploadErrorPrefix, response);
    }
    std::optional<QString> url = storedPlace(response, "url");
    if (!url) {
        throw UploadError(QStringLiteral("Upload response has no url"), response.statusCode,
                          QString::fromUtf8(response.bytes));
    }
    return *url;
}

}  // namespace

UploadError::UploadError(const QString& message, int statusCode, QString responseText)
    : AppException(message,
                   AppExceptionDetails{.statusCode = statusCode > 0 ? std::optional<int>(statusCode) : std::nullopt}),
      m_responseText(std::move(responseText)) {
}

StorageService::StorageService() : StorageService(StorageServiceOptions{}) {
}

StorageService::StorageService(StorageServiceOptions options) : m_options(std::move(options)) {
    if (m_options.baseUrl.isEmpty()) {
        m_options.baseUrl = apiBaseUrl();
    }
}

std::optional<QString> StorageService::contentTypeFor(const QString& filePath) {
    const qsizetype dot = filePath.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return std::nullopt;
    }
    const QString extension = filePath.mid(dot + 1).toLower();
    static const std::pair<const char*, const char*> kTypes[] = {
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"mp4", "video/mp4"},
        {"mov", "video/quicktime"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
    };
    for (const auto& [suffix, type] : kTypes) {
        if (extension == QLatin1String(suffix)) {
            return QString::fromLatin1(type);
        }
    }
    return std::nullopt;
}

QCoro::Task<Response> StorageService::send(FormData form) const {
    const std::shared_ptr<SecureStorage> storage = m_options.secureStorage;
    std::optional<QString> token;
    if (storage) {
        QCoro::Task<std::optional<QString>> readingToken =
            storage->read(QString::fromLatin1(SecureStorageService::kAuthTokenKey));
        token = co_await readingToken;
    }

    HttpClientOptions clientOptions;
    clientOptions.baseUrl = m_options.baseUrl;
    clientOptions.connectTimeout = m_options.connectTimeout;
    clientOptions.sendTimeout = m_options.sendTimeout;
    clientOptions.receiveTimeout = m_options.receiveTimeout;
    clientOptions.responseType = ResponseType::Bytes;
    const auto client = std::make_shared<HttpClient>(clientOptions);

    HttpHeaders headers{{QStringLiteral("Accept"), QStringLiteral("application/json")}};
    if (token && !token->isEmpty()) {
        headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    }
    RequestArgs args;
    args.data = RequestData(std::move(form));
    args.options.headers = headers;
    const QString path = QString::fromLatin1(kUploadPath);
    QCoro::Task<Response> posting = client->post(path, std::move(args));
    Response response = co_await posting;
    co_return response;
}

QCoro::Task<Response> StorageService::exchange(FormData form, PerformanceTrace* trace) const {
    std::optional<Response> response;
    try {
        QCoro::Task<Response> sending = send(std::move(form));
        response.emplace(co_await sending);
    } catch (const NetworkException& error) {
        // A refusal is an answer too: the caller words it. Anything else is mapped as every
        // direct user of the HTTP client maps it.
        if (error.kind() != NetworkErrorKind::BadResponse || !error.response()) {
            AppException::fromTransportError(error)->raise();
        }
        response = error.response();
    }
    if (trace) {
        trace->stop();
    }
    Response answer = std::move(*response);
    co_return answer;
}

QCoro::Task<QString> StorageService::uploadBytes(QByteArray bytes, QString fileName, QString folder,
                                                 std::optional<QString> contentType) const {
    try {
        FormData form;
        form.addField(QStringLiteral("folder"), folder);
        form.addFile(QStringLiteral("file"),
                     MultipartFile::fromBytes(bytes, fileName, contentType.value_or(QString())));

        PerformanceTrace trace = FirebaseService::createTrace(QStringLiteral("storage_upload_bytes"));
        trace.start();
        QCoro::Task<Response> exchanging = exchange(std::move(form), &trace);
        const Response response = co_await exchanging;
        const QString url = storedUrl(response);
        logUploadInfo(QStringLiteral("✅ Upload de bytes concluído: ") + url);
        co_return url;
    } catch (const std::exception& error) {
        logUploadWarning(QStringLiteral("❌ Erro no upload de bytes: ") + failureText(error));
        throw;
    }
}

QCoro::Task<QString> StorageService::uploadBytesReturningPath(QByteArray bytes, QString contentType,
                                                              QString fileName) const {
    FormData form;
    form.addField(QStringLiteral("folder"), QStringLiteral("check_photos"));
    form.addFile(QStringLiteral("file"), MultipartFile::fromBytes(bytes, fileName, contentType));

    QCoro::Task<Response> exchanging = exchange(std::move(form), nullptr);
    const Response response = co_await exchanging;
    if (response.statusCode != 200 && response.statusCode != 201) {
        throw statusError(kPathErrorPrefix, response);
    }
    const std::optional<QString> path = storedPlace(response, "path");
    if (!path || path->isEmpty()) {
        throw UploadError(QStringLiteral("Upload response has no path"), response.statusCode,
                          QString::fromUtf8(response.bytes));
    }
    co_return *path;
}

QCoro::Task<QString> StorageService::uploadFile(QString filePath, QString fileName, Json options) const {
    try {
        FormData form;
        form.addField(QStringLiteral("folder"), QStringLiteral("user_profiles"));
        const Json metadata = options.is_object() ? options : Json::object();
        form.addField(QStringLiteral("metadata"), QString::fromUtf8(writeJson(metadata)));
        form.addFile(QStringLiteral("file"),
                     MultipartFile::fromFile(filePath, fileName, contentTypeFor(filePath).value_or(QString())));

        PerformanceTrace trace = FirebaseService::createTrace(QStringLiteral("storage_upload"));
        trace.start();
        QCoro::Task<Response> exchanging = exchange(std::move(form), &trace);
        const Response response = co_await exchanging;
        const QString url = storedUrl(response);
        logUploadInfo(QStringLiteral("✅ Upload concluído: ") + url);
        co_return url;
    } catch (const std::exception& error) {
        logUploadWarning(QStringLiteral("❌ Erro no upload: ") + failureText(error));
        throw;
    }
}

QCoro::Task<QString> StorageService::uploadImage(QString fileName, QString filePath) const {
    try {
        const Json options = {{"maxWidth", "512"}, {"maxHeight", "512"}, {"quality", "85"}};
        QCoro::Task<QString> uploading = uploadFile(filePath, fileName, options);
        QString url = co_await uploading;
        co_return url;
    } catch (const std::exception& error) {
        logUploadWarning(QStringLiteral("❌ Erro no upload de imagem: ") + failureText(error));
        throw;
    }
}

}  // namespace calvora
