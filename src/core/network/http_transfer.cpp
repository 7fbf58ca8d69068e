#include "core/network/http_transfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslError>

namespace calvora {

namespace {

QString durationText(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    if (ms % 1000 == 0) {
        return QStringLiteral("%1 s").arg(ms / 1000);
    }
    return QStringLiteral("%1 ms").arg(ms);
}

bool isHeaderToken(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u <= 0x20 || u >= 0x7F || QStringLiteral("()<>@,;:\\\"/[]?={}").contains(c)) {
            return false;
        }
    }
    return true;
}

// A value that would end the header line lets the caller's text forge more headers.
bool isSafeHeaderValue(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0)) {
            return false;
        }
    }
    return true;
}

bool isJsonMediaType(const QString& contentType) {
    const QString media = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return media == QLatin1String("application/json") || media == QLatin1String("text/json") ||
           media.endsWith(QLatin1String("+json"));
}

// Fills `data` from the body by the response type; false (with the parser's complaint) when
// the reply claims to be JSON and is not, and then `data` holds the text.
bool decodeBody(const QByteArray& bytes, const QString& contentType, ResponseType type, Json& data, QString& problem) {
    switch (type) {
        case ResponseType::Bytes:
            data = nullptr;
            return true;
        case ResponseType::Text:
            data = QString::fromUtf8(bytes).toStdString();
            return true;
        case ResponseType::Json:
            break;
    }
    if (bytes.trimmed().isEmpty()) {
        data = nullptr;
        return true;
    }
    if (!isJsonMediaType(contentType)) {
        data = QString::fromUtf8(bytes).toStdString();
        return true;
    }
    try {
        data = Json::parse(bytes.constBegin(), bytes.constEnd());
        return true;
    } catch (const Json::exception& error) {
        problem = QString::fromUtf8(error.what());
        data = QString::fromUtf8(bytes).toStdString();
        return false;
    }
}

// The waiter is taken out first: whichever of the queued call and a client going away
// comes first resumes it, the other finds nothing to do.
void resumeWaiter(const std::shared_ptr<TransferOutcome>& outcome) {
    if (const std::coroutine_handle<> waiter = std::exchange(outcome->waiter, {})) {
        waiter.resume();
    }
}

void resumeFromEventLoop(std::shared_ptr<TransferOutcome> outcome) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [outcome = std::move(outcome)] { resumeWaiter(outcome); }, Qt::QueuedConnection);
    } else {
        resumeWaiter(outcome);
    }
}

void callProgress(const ProgressCallback& callback, qint64 done, qint64 total) {
    if (!callback) {
        return;
    }
    // A throwing callback must not unwind through the network stack's signal delivery.
    try {
        callback(done, total);
    } catch (...) {
    }
}

QString cancelMessage(const std::optional<CancelToken>& token) {
    const QString reason = token ? token->reason() : QString();
    return reason.isEmpty() ? QStringLiteral("The request was cancelled.")
                            : QStringLiteral("The request was cancelled: %1").arg(reason);
}

}  // namespace

HttpTransfer::HttpTransfer(QNetworkAccessManager& manager, RequestOptions options,
                           std::shared_ptr<TransferOutcome> outcome)
    : QObject(&manager), manager_(manager), options_(std::move(options)), outcome_(std::move(outcome)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &HttpTransfer::onTimeout);
}

HttpTransfer::~HttpTransfer() {
    if (cancelSubscription_ != 0 && options_.cancelToken) {
        options_.cancelToken->unsubscribe(cancelSubscription_);
    }
}

void HttpTransfer::start(bool queued) {
    phase_ = queued ? Phase::Queued : Phase::Connecting;
    if (options_.cancelToken && options_.cancelToken->isCancelled()) {
        fail(NetworkErrorKind::Cancel, cancelMessage(options_.cancelToken));
        return;
    }
    QString problem;
    if (!buildAndSend(problem)) {
        fail(NetworkErrorKind::Unknown, problem);
        return;
    }
    if (options_.cancelToken) {
        QPointer<HttpTransfer> self(this);
        cancelSubscription_ = options_.cancelToken->subscribe([self] {
            if (self) {
                self->cancelSubscription_ = 0;
                self->abortWith(NetworkErrorKind::Cancel, cancelMessage(self->options_.cancelToken));
            }
        });
    }
    if (!completed_) {
        armTimer();
    }
}

void HttpTransfer::beginConnecting() {
    if (!completed_ && phase_ == Phase::Queued) {
        enterPhase(Phase::Connecting);
    }
}

bool HttpTransfer::buildAndSend(QString& problem) {
    const QUrl url = options_.uri();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        problem = QStringLiteral("The request address is not a valid HTTP address: \"%1\".")
                      .arg(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        return false;
    }
    const QByteArray method = options_.method.trimmed().toUpper().toLatin1();
    if (!isHeaderToken(QString::fromLatin1(method))) {
        problem = QStringLiteral("The request method \"%1\" is not valid.").arg(options_.method);
        return false;
    }

    QNetworkRequest request(url);
    // Redirects are followed here rather than by the network layer, which would carry the
    // credentials along to whatever server the redirect names.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    HttpHeaders headers = options_.headers;
    const RequestData& data = options_.data;
    hasBody_ = !data.isEmpty();

    QByteArray payload;
    std::unique_ptr<QHttpMultiPart> multipart;
    if (data.isFormData()) {
        multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        const FormData form = data.formData();
        for (const auto& field : form.fields()) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=" + multipartQuoted(field.first));
            part.setBody(field.second.toUtf8());
            multipart->append(part);
        }
        for (const auto& [name, file] : form.files()) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=" + multipartQuoted(name) +
                                                         "; filename=" + multipartQuoted(file.filename()));
            part.setRawHeader("Content-Type", file.contentType().toUtf8());
            if (file.isFile()) {
                auto* device = new QFile(file.path(), multipart.get());
                if (!device->open(QIODevice::ReadOnly)) {
                    problem = QStringLiteral("The upload file \"%1\" cannot be read: %2")
                                  .arg(file.path(), device->errorString());
                    return false;
                }
                part.setBodyDevice(device);
            } else {
                part.setBody(file.bytes());
            }
            multipart->append(part);
        }
        headers.set(QStringLiteral("Content-Type"),
                    QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(multipart->boundary()));
    } else if (data.isJson()) {
        payload = QByteArray::fromStdString(data.json().dump(-1, ' ', false, Json::error_handler_t::replace));
        if (!headers.contains(QStringLiteral("Content-Type"))) {
            headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        }
    } else if (data.isBytes()) {
        payload = data.bytes();
        if (!headers.contains(QStringLiteral("Content-Type"))) {
            headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream"));
        }
    }

    for (const auto& [name, value] : headers.entries()) {
        if (!isHeaderToken(name) || !isSafeHeaderValue(value)) {
            problem = QStringLiteral("The request header \"%1\" has a name or value that cannot be sent.")
                          .arg(QString(name)
                                   .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                   .replace(QLatin1Char('\n'), QLatin1Char(' ')));
            return false;
        }
        request.setRawHeader(name.toLatin1(), value.toUtf8());
        sentHeaders_.append({name.toLatin1(), value.toUtf8()});
    }
    method_ = method;

    QNetworkReply* reply = nullptr;
    if (multipart) {
        if (method == "POST") {
            reply = manager_.post(request, multipart.get());
        } else if (method == "PUT") {
            reply = manager_.put(request, multipart.get());
        } else {
            reply = manager_.sendCustomRequest(request, method, multipart.get());
        }
        multipart.release()->setParent(reply);
    } else if (hasBody_) {
        if (method == "POST") {
            reply = manager_.post(request, payload);
        } else if (method == "PUT") {
            reply = manager_.put(request, payload);
        } else {
            reply = manager_.sendCustomRequest(request, method, payload);
        }
    } else if (method == "GET") {
        reply = manager_.get(request);
    } else if (method == "HEAD") {
        reply = manager_.head(request);
    } else if (method == "DELETE") {
        reply = manager_.deleteResource(request);
    } else if (method == "POST") {
        reply = manager_.post(request, QByteArray());
    } else if (method == "PUT") {
        reply = manager_.put(request, QByteArray());
    } else {
        reply = manager_.sendCustomRequest(request, method);
    }
    attach(reply);
    return true;
}

void HttpTransfer::attach(QNetworkReply* reply) {
    reply_ = reply;
    connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::onConnectionSign);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpTransfer::onUploadProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::onDownloadProgress);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onResponseActivity);
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) {
            sslProblems_.append(error.errorString());
        }
    });
}

// Redirects of GET and HEAD are followed, at most five in a row and never from https to
// http; other methods get the redirect answer itself (a failure by the status rule), as a
// redirect cannot be assumed safe to repeat. Credentials and cookies are not carried to
// another server.
bool HttpTransfer::followRedirect(int status) {
    static const QList<int> redirectStatuses = {301, 302, 303, 307, 308};
    if ((method_ != "GET" && method_ != "HEAD") || !redirectStatuses.contains(status)) {
        return false;
    }
    const QByteArray location = reply_->rawHeader("Location");
    if (location.isEmpty()) {
        return false;
    }
    const QUrl current = reply_->url();
    const QUrl next = current.resolved(QUrl::fromEncoded(location));
    const QString scheme = next.scheme().toLower();
    if (!next.isValid() || next.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        (current.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"))) {
        return false;
    }
    if (++redirects_ > 5) {
        fail(NetworkErrorKind::Unknown, QStringLiteral("The server redirected the request more than 5 times."));
        return true;
    }
    const bool sameServer = current.scheme().toLower() == scheme && current.host().toLower() == next.host().toLower() &&
                            current.port(scheme == QLatin1String("https") ? 443 : 80) ==
                                next.port(scheme == QLatin1String("https") ? 443 : 80);
    if (!sameServer) {
        static const QList<QByteArray> personal = {"authorization", "www-authenticate", "cookie", "cookie2"};
        sentHeaders_.removeIf(
            [](const QPair<QByteArray, QByteArray>& header) { return personal.contains(header.first.toLower()); });
    }
    QNetworkRequest request(next);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : sentHeaders_) {
        request.setRawHeader(name, value);
    }
    QNetworkReply* previous = reply_;
    previous->disconnect(this);
    previous->deleteLater();
    body_.clear();
    sslProblems_.clear();
    attach(method_ == "HEAD" ? manager_.head(request) : manager_.get(request));
    enterPhase(Phase::Connecting);
    return true;
}

void HttpTransfer::enterPhase(Phase phase) {
    phase_ = phase;
    armTimer();
}

void HttpTransfer::armTimer() {
    if (phase_ == Phase::Queued) {
        timer_.stop();
        return;
    }
    const HttpTimeout& limit = phase_ == Phase::Connecting ? options_.connectTimeout
                               : phase_ == Phase::Sending  ? options_.sendTimeout
                                                           : options_.receiveTimeout;
    if (limit && limit->count() > 0) {
        timer_.start(*limit);
    } else {
        timer_.stop();
    }
}

void HttpTransfer::onTimeout() {
    switch (phase_) {
        case Phase::Queued:
        case Phase::Connecting:
            abortWith(NetworkErrorKind::ConnectionTimeout,
                      QStringLiteral("The connection to the server was not established within %1.")
                          .arg(durationText(*options_.connectTimeout)));
            break;
        case Phase::Sending:
            abortWith(NetworkErrorKind::SendTimeout,
                      QStringLiteral("Sending the request stalled for %1 and was abandoned.")
                          .arg(durationText(*options_.sendTimeout)));
            break;
        case Phase::Receiving:
            abortWith(NetworkErrorKind::ReceiveTimeout,
                      QStringLiteral("The server's response stalled for %1 and was abandoned.")
                          .arg(durationText(*options_.receiveTimeout)));
            break;
    }
}

// The request's first bytes went out, so the connection stands.
void HttpTransfer::onConnectionSign() {
    if (completed_ || (phase_ != Phase::Queued && phase_ != Phase::Connecting)) {
        return;
    }
    enterPhase(hasBody_ && !uploadDone_ ? Phase::Sending : Phase::Receiving);
}

void HttpTransfer::onUploadProgress(qint64 sent, qint64 total) {
    // The network layer reports 0/0 once the exchange is over; that says nothing.
    if (completed_ || !hasBody_ || total <= 0 || sent <= 0) {
        return;
    }
    onConnectionSign();
    if (phase_ == Phase::Sending) {
        if (sent >= total) {
            uploadDone_ = true;
            enterPhase(Phase::Receiving);
        } else {
            armTimer();
        }
    }
    reportProgress(options_.onSendProgress, sent, total);
}

void HttpTransfer::onDownloadProgress(qint64 received, qint64 total) {
    if (completed_) {
        return;
    }
    onResponseActivity();
    reportProgress(options_.onReceiveProgress, received, total);
}

void HttpTransfer::reportProgress(const ProgressCallback& callback, qint64 done, qint64 total) {
    // The callback may end the client, which must then leave this transfer and its reply
    // (inside whose signal this runs) to the event loop.
    ++callingOut_;
    callProgress(callback, done, total);
    --callingOut_;
}

void HttpTransfer::onResponseActivity() {
    if (completed_) {
        return;
    }
    if (phase_ != Phase::Receiving) {
        enterPhase(Phase::Receiving);
    } else {
        armTimer();
    }
}

void HttpTransfer::onReadyRead() {
    if (completed_) {
        return;
    }
    onResponseActivity();
    QString problem;
    if (!takeBody(problem)) {
        abortWith(NetworkErrorKind::Unknown, problem);
    }
}

// Moves what has arrived into the file of a successful download, else into memory.
bool HttpTransfer::takeBody(QString& problem) {
    const QByteArray chunk = reply_->readAll();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool toFile = !options_.savePath.isEmpty() && status >= 200 && status < 300;
    if (!toFile) {
        body_ += chunk;
        return true;
    }
    if (!sink_) {
        const QFileInfo target(options_.savePath);
        QDir().mkpath(target.absolutePath());
        sink_ = std::make_unique<QSaveFile>(options_.savePath);
        if (!sink_->open(QIODevice::WriteOnly)) {
            problem = QStringLiteral("The download cannot be written to \"%1\": %2")
                          .arg(options_.savePath, sink_->errorString());
            sink_.reset();
            return false;
        }
    }
    if (sink_->write(chunk) != chunk.size()) {
        problem =
            QStringLiteral("The download cannot be written to \"%1\": %2").arg(options_.savePath, sink_->errorString());
        return false;
    }
    return true;
}

void HttpTransfer::onFinished() {
    if (completed_) {
        return;
    }
    timer_.stop();
    const QNetworkReply::NetworkError error = reply_->error();
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Codes below 200 are failures of the connection itself; the others accompany an HTTP
    // status, which the status rule below judges.
    if (error != QNetworkReply::NoError && (int(error) < 200 || !status.isValid())) {
        NetworkErrorKind kind = NetworkErrorKind::Unknown;
        QString message = reply_->errorString();
        switch (error) {
            case QNetworkReply::TimeoutError:
                kind = phase_ == Phase::Connecting || phase_ == Phase::Queued ? NetworkErrorKind::ConnectionTimeout
                       : phase_ == Phase::Sending                             ? NetworkErrorKind::SendTimeout
                                                                              : NetworkErrorKind::ReceiveTimeout;
                break;
            case QNetworkReply::OperationCanceledError:
                kind = NetworkErrorKind::Cancel;
                message = cancelMessage(options_.cancelToken);
                break;
            case QNetworkReply::SslHandshakeFailedError:
                if (sslProblems_.isEmpty()) {
                    kind = NetworkErrorKind::ConnectionError;
                } else {
                    kind = NetworkErrorKind::BadCertificate;
                    message = QStringLiteral("The server's certificate was refused: %1")
                                  .arg(sslProblems_.join(QStringLiteral("; ")));
                }
                break;
            case QNetworkReply::TooManyRedirectsError:
            case QNetworkReply::InsecureRedirectError:
                kind = NetworkErrorKind::Unknown;
                break;
            default:
                kind = int(error) < 200 ? NetworkErrorKind::ConnectionError : NetworkErrorKind::Unknown;
                break;
        }
        fail(kind, message);
        return;
    }
    if (!status.isValid()) {
        fail(NetworkErrorKind::Unknown, QStringLiteral("The server's reply carried no HTTP status."));
        return;
    }
    if (followRedirect(status.toInt())) {
        return;
    }
    QString problem;
    if (!takeBody(problem)) {
        fail(NetworkErrorKind::Unknown, problem);
        return;
    }
    Response response = buildResponse();
    const bool accepted = response.statusCode >= 200 && response.statusCode < 300;
    const bool decoded = decodeBody(response.bytes, response.headers.value(QStringLiteral("Content-Type")),
                                    options_.responseType, response.data, problem);
    if (!accepted) {
        const QString reason =
            response.statusMessage.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(response.statusMessage);
        fail(NetworkErrorKind::BadResponse,
             QStringLiteral("The server answered with status %1%2.").arg(response.statusCode).arg(reason),
             std::move(response));
        return;
    }
    if (!decoded) {
        fail(NetworkErrorKind::Unknown, QStringLiteral("The server's reply is not valid JSON: %1").arg(problem),
             std::move(response));
        return;
    }
    if (sink_ && !sink_->commit()) {
        const QString why = sink_->errorString();
        sink_.reset();
        fail(NetworkErrorKind::Unknown,
             QStringLiteral("The download cannot be written to \"%1\": %2").arg(options_.savePath, why));
        return;
    }
    succeed(std::move(response));
}

Response HttpTransfer::buildResponse() const {
    Response response;
    response.statusCode = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.statusMessage =
        QString::fromUtf8(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    for (const auto& [name, value] : reply_->rawHeaderPairs()) {
        response.headers.add(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    response.bytes = body_;
    response.method = options_.method;
    response.baseUrl = options_.baseUrl;
    response.path = options_.path;
    return response;
}

void HttpTransfer::abortWith(NetworkErrorKind kind, const QString& message) {
    if (completed_) {
        return;
    }
    fail(kind, message);
}

void HttpTransfer::abortNow(NetworkErrorKind kind, const QString& message) {
    resumeAtOnce_ = true;
    if (!completed_) {
        fail(kind, message);
        return;
    }
    // Over already, its waiter still waiting for its turn in the event loop.
    resumeWaiter(outcome_);
}

void HttpTransfer::fail(NetworkErrorKind kind, const QString& message, std::optional<Response> response) {
    if (completed_) {
        return;
    }
    sink_.reset();  // an unfinished download never replaces the file
    outcome_->error.emplace(kind, message, options_, std::move(response));
    complete();
}

void HttpTransfer::succeed(Response response) {
    if (completed_) {
        return;
    }
    outcome_->response.emplace(std::move(response));
    complete();
}

void HttpTransfer::complete() {
    completed_ = true;
    timer_.stop();
    if (cancelSubscription_ != 0 && options_.cancelToken) {
        options_.cancelToken->unsubscribe(cancelSubscription_);
        cancelSubscription_ = 0;
    }
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply->disconnect(this);
        if (reply->isRunning()) {
            reply->abort();
        }
        reply->deleteLater();
        reply_ = nullptr;
    }
    if (auto onComplete = std::exchange(onComplete_, {})) {
        onComplete(*this);
    }
    outcome_->done = true;
    deleteLater();
    if (outcome_->waiter) {
        if (resumeAtOnce_) {
            resumeWaiter(outcome_);
        } else {
            resumeFromEventLoop(outcome_);
        }
    }
}

}  // namespace calvora
