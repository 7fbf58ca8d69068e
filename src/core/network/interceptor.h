#pragma once

#include "core/network/network_exception.h"
#include "core/network/request_options.h"
#include "core/network/response.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace calvora {

// What one interceptor step decided: pass the value on to the next step, answer the
// request with a response, or fail it with an error.
template <typename Passed>
class InterceptorStep {
public:
    enum class Action { Next, Resolve, Reject };

    static InterceptorStep next(Passed value) {
        InterceptorStep step(Action::Next);
        step.passed_.emplace(std::move(value));
        return step;
    }
    static InterceptorStep resolve(Response response) {
        InterceptorStep step(Action::Resolve);
        step.response_.emplace(std::move(response));
        return step;
    }
    static InterceptorStep reject(NetworkException error) {
        InterceptorStep step(Action::Reject);
        step.error_.emplace(std::move(error));
        return step;
    }

    Action action() const { return action_; }
    // Each is set for its own action only.
    std::optional<Passed>& passed() { return passed_; }
    std::optional<Response>& response() { return response_; }
    std::optional<NetworkException>& error() { return error_; }

private:
    explicit InterceptorStep(Action action) : action_(action) {}

    Action action_;
    std::optional<Passed> passed_;
    std::optional<Response> response_;
    std::optional<NetworkException> error_;
};

using RequestStep = InterceptorStep<RequestOptions>;
using ResponseStep = InterceptorStep<Response>;
using ErrorStep = InterceptorStep<NetworkException>;

// A link of the client's chain. Every request passes the request steps of all interceptors
// in the order they were added, then is sent; a successful response passes the response
// steps in the same order, a failure the error steps.
//
// - Request step: next goes on (with the possibly changed request); resolve answers the
//   caller with that response at once (nothing is sent, no response step runs); reject fails
//   the caller with that error at once (no error step runs).
// - Response step: next goes on; resolve answers the caller at once; reject fails the caller
//   at once.
// - Error step (a failed send, a status outside 200-299, a malformed reply, an exception
//   thrown by any step): next goes on with the possibly changed error; resolve turns the
//   failure into that response; reject fails the caller at once.
//
// A step that throws is treated as a failure entering the error steps: a NetworkException as
// it is, anything else as kind Unknown. Steps may await (timers, a token refresh, a resend
// through the client with `HttpClient::fetch`, which runs the whole chain again). The
// defaults pass everything on.
class Interceptor {
public:
    virtual ~Interceptor() = default;

    virtual QCoro::Task<RequestStep> onRequest(RequestOptions options);
    virtual QCoro::Task<ResponseStep> onResponse(Response response);
    virtual QCoro::Task<ErrorStep> onError(NetworkException error);
};

// An interceptor made of functions, for links too small to deserve a class (the mutation
// event feed). A step left empty passes everything on.
class FunctionInterceptor : public Interceptor {
public:
    struct Steps {
        std::function<QCoro::Task<RequestStep>(RequestOptions)> onRequest{};
        std::function<QCoro::Task<ResponseStep>(Response)> onResponse{};
        std::function<QCoro::Task<ErrorStep>(NetworkException)> onError{};
    };

    explicit FunctionInterceptor(Steps steps) : steps_(std::move(steps)) {}

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
    QCoro::Task<ResponseStep> onResponse(Response response) override;
    QCoro::Task<ErrorStep> onError(NetworkException error) override;

private:
    Steps steps_;
};

}  // namespace calvora
