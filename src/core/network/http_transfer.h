#pragma once

// The transport under HttpClient: one network exchange on a QNetworkAccessManager with the
// three time-outs, cancellation, progress and body decoding. Not for use outside the client.

#include "core/network/network_exception.h"
#include "core/network/request_options.h"
#include "core/network/response.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace calvora {

// Where a finished exchange leaves its outcome for the coroutine that waits for it.
struct TransferOutcome {
    bool done = false;
    std::optional<Response> response;
    std::optional<NetworkException> error;
    std::coroutine_handle<> waiter;
};

// Suspends until the exchange is over. The waiter is resumed from the event loop, never from
// inside a network signal, so whatever runs next may freely start or end requests; only a
// client going away resumes it at once.
class TransferAwaiter {
public:
    explicit TransferAwaiter(std::shared_ptr<TransferOutcome> outcome) : outcome_(std::move(outcome)) {}
    bool await_ready() const noexcept { return outcome_->done; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { outcome_->waiter = waiter; }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TransferOutcome> outcome_;
};

class HttpTransfer : public QObject {
public:
    // A child of `manager`, so it goes with it at the latest.
    HttpTransfer(QNetworkAccessManager& manager, RequestOptions options, std::shared_ptr<TransferOutcome> outcome);
    ~HttpTransfer() override;

    // Sends the request; the outcome may already be there when this returns (a request that
    // cannot be built, a token cancelled before). A queued transfer waits for a free
    // connection to its server without a time limit until `beginConnecting`.
    void start(bool queued);
    void beginConnecting();
    // Runs once when the exchange is over, however it ended.
    void setOnComplete(std::function<void(HttpTransfer&)> onComplete) { onComplete_ = std::move(onComplete); }
    // Whether the client counts this transfer as using one of its server's connections.
    bool holdsConnection() const { return holdsConnection_; }
    void setHoldsConnection(bool holds) { holdsConnection_ = holds; }
    // Ends the exchange with this failure unless it is already over.
    void abortWith(NetworkErrorKind kind, const QString& message);
    // abortWith, and the waiter resumes before this returns instead of from the event loop:
    // for a client going away, when the event loop may never run again.
    void abortNow(NetworkErrorKind kind, const QString& message);
    // Whether the caller's progress callback is running (inside a signal of the reply).
    bool callingOut() const { return callingOut_ > 0; }

private:
    enum class Phase { Queued, Connecting, Sending, Receiving };

    bool buildAndSend(QString& problem);
    void attach(QNetworkReply* reply);
    bool followRedirect(int status);
    void enterPhase(Phase phase);
    void armTimer();
    void onTimeout();
    void onConnectionSign();
    void onUploadProgress(qint64 sent, qint64 total);
    void onDownloadProgress(qint64 received, qint64 total);
    void onResponseActivity();
    void onReadyRead();
    void reportProgress(const ProgressCallback& callback, qint64 done, qint64 total);
    void onFinished();
    bool takeBody(QString& problem);
    Response buildResponse() const;
    void fail(NetworkErrorKind kind, const QString& message, std::optional<Response> response = std::nullopt);
    void succeed(Response response);
    void complete();

    QNetworkAccessManager& manager_;
    RequestOptions options_;
    std::shared_ptr<TransferOutcome> outcome_;
    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    Phase phase_ = Phase::Connecting;
    bool hasBody_ = false;
    bool uploadDone_ = false;
    bool completed_ = false;
    bool holdsConnection_ = false;
    bool resumeAtOnce_ = false;
    int callingOut_ = 0;
    std::function<void(HttpTransfer&)> onComplete_;
    int cancelSubscription_ = 0;
    QByteArray method_;
    QList<QPair<QByteArray, QByteArray>> sentHeaders_;
    int redirects_ = 0;
    QByteArray body_;
    std::unique_ptr<QSaveFile> sink_;
    QString sinkProblem_;
    QStringList sslProblems_;
};

}  // namespace calvora
