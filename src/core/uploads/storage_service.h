#pragma once

#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "core/network/request_options.h"
#include "core/network/upload_resilience_interceptor.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace calvora {

class SecureStorage;
class FormData;
class PerformanceTrace;
struct Response;

// The backend refused an upload, or accepted it with an answer that does not say where the
// file went. A member of the program's error family, so screens show its message as they
// show any other failure.
class UploadError : public AppException {
public:
    // `statusCode` 0: no status to report.
    UploadError(const QString& message, int statusCode = 0, QString responseText = {});

    // The answer's body as text.
    const QString& responseText() const { return m_responseText; }
    CALVORA_APP_EXCEPTION_CLASS(UploadError)

private:
    QString m_responseText;
};

struct StorageServiceOptions {
    // The backend API root; empty: apiBaseUrl().
    QString baseUrl{};
    // Where the session token is read (the program's: secureStorageProvider); empty: no
    // token is sent.
    std::shared_ptr<SecureStorage> secureStorage{};
    // An upload that never answers ends with the multipart limits of the backend client
    // (its connect limit, and the send and receive limits it gives multipart bodies).
    HttpTimeout connectTimeout = std::chrono::seconds(30);
    HttpTimeout sendTimeout = UploadTimeLimits{}.sendTimeout;
    HttpTimeout receiveTimeout = UploadTimeLimits{}.minimumReceiveTimeout;
};

// Uploads files and bytes to the backend's storage ("/storage/upload") as one multipart
// request each and gives back where the file was stored.
//
// Each upload is sent through a client of its own: the backend client's interceptors and
// headers do not apply, only "Accept: application/json" and, when a session token is
// stored, "Authorization: Bearer <token>". The form holds the text field "folder" (and
// "metadata" for files) and the file part "file". A 200 or 201 answer gives "url" (or
// "path") from the object under "data", else from the top level. Nothing is retried here.
//
// Failures: another status throws UploadError ("Erro no upload: <status> - <body>", or
// "Upload failed: ..." for uploadBytesReturningPath); a transport failure or a time-out
// throws what AppException::fromTransportError makes of it.
class StorageService {
public:
    static constexpr auto kUploadPath = "/storage/upload";

    StorageService();
    explicit StorageService(StorageServiceOptions options);

    // The URL of the stored file. `contentType` empty: "application/octet-stream".
    QCoro::Task<QString> uploadBytes(QByteArray bytes, QString fileName, QString folder,
                                     std::optional<QString> contentType = std::nullopt) const;
    // The storage path of the stored file (folder "check_photos").
    QCoro::Task<QString> uploadBytesReturningPath(QByteArray bytes, QString contentType, QString fileName) const;
    // The URL of the stored file (folder "user_profiles"); `options` (a JSON object) goes
    // along as the field "metadata". The content type comes from the file's extension.
    QCoro::Task<QString> uploadFile(QString filePath, QString fileName, Json options = Json::object()) const;
    // uploadFile with the options of a profile picture (512 x 512, quality 85).
    QCoro::Task<QString> uploadImage(QString fileName, QString filePath) const;

    // The content type for the text after the last "." of a file path, lower-cased;
    // none for other extensions.
    static std::optional<QString> contentTypeFor(const QString& filePath);

    const StorageServiceOptions& options() const { return m_options; }

private:
    QCoro::Task<Response> send(FormData form) const;
    // The answer whatever its status; stops `trace` once it has been read.
    QCoro::Task<Response> exchange(FormData form, PerformanceTrace* trace) const;

    StorageServiceOptions m_options;
};

}  // namespace calvora
