#pragma once

#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "core/state/providers.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// What the automatic support ticket learns of one unexpected server error.
struct UnexpectedErrorContext {
    QString method{};
    QString path{};  // as the caller gave it
    int statusCode = 0;
    // A JSON body only, and never a sensitive one; the request's own body, shared.
    std::shared_ptr<const Json> requestData{};
    std::optional<Json> responseData{};     // the decoded reply body
    std::optional<QString> errorMessage{};  // the transport error's own text
};

// The gate for automatic reports of unexpected server errors: at most 10 reports per run,
// and the same method, path and status at most once per 60 s. The root view registers the
// callback that batches the reports into a support ticket. The program has one
// (unexpectedErrorManagerProvider), used on the UI thread only.
class UnexpectedErrorManager {
public:
    static constexpr int kMaxReportsPerRun = 10;
    static constexpr Milliseconds kRepeatWindow{60000};

    // `clock` says what "now" is; it must outlive the manager.
    explicit UnexpectedErrorManager(TimerSource& clock = TimerSource::system()) : clock_(&clock) {}
    UnexpectedErrorManager(const UnexpectedErrorManager&) = delete;
    UnexpectedErrorManager& operator=(const UnexpectedErrorManager&) = delete;

    void setOnUnexpectedError(std::function<void(const UnexpectedErrorContext&)> callback);
    // Hands the context to the callback unless the limits above drop it. A failing callback
    // is logged; it never reaches the request that failed.
    void notify(const UnexpectedErrorContext& context);
    // Reports handed on so far in this run.
    int reportCount() const { return count_; }

private:
    TimerSource* clock_;
    std::function<void(const UnexpectedErrorContext&)> callback_;
    QString lastKey_;
    std::optional<TimerSource::TimePoint> lastReportAt_;
    int count_ = 0;
};

// The program's one report gate, on the container's clock.
inline const Provider<std::shared_ptr<UnexpectedErrorManager>> unexpectedErrorManagerProvider{
    "unexpectedErrorManagerProvider",
    [](Ref ref) { return std::make_shared<UnexpectedErrorManager>(ref.container().timers()); }};

// A reply that only says the backend is half-way through a deployment (a log or cache file
// it cannot open yet). Such failures go away by themselves and are never reported.
bool isTransientDeployError(const Json& body);

// Whether a failure answered with `status` on `path` is an unexpected server error worth a
// report: 500 or more, but not the gateway and maintenance statuses (502, 503, 504, 521,
// 522, 523), not a support request, and not a transient deployment error.
bool isReportableServerError(int status, const QString& path, const Json& responseBody);

// Whether the request body of `path` stays out of reports: payments and card charges, the
// accounting connection, and everything that carries credentials (sign-in, registration,
// passwords, tokens, mail-server and payment-gateway settings).
bool isRequestBodyLeftOutOfReports(const QString& path);

}  // namespace calvora
