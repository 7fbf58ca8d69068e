#pragma once

#include "core/async/timer_source.h"
#include "core/network/interceptor.h"

#include <memory>

namespace calvora {

class HttpClient;

// The time-outs a multipart upload gets.
struct UploadTimeLimits {
    Milliseconds sendTimeout{180000};
    Milliseconds minimumReceiveTimeout{60000};
};

// Gives multipart uploads room and a second chance.
//
// Request step: a multipart body gets a send time-out of 180 s and a receive time-out of at
// least 60 s (an unset or shorter one is raised), so a large file on a slow line is not cut
// off and an upload the server never answers still ends.
//
// Error step: an upload that failed to connect, to send, or on a connection error (never a
// server answer, a receive time-out, a cancellation or a certificate failure) is sent again
// through the whole client, at most twice, 2 s and then 4 s after the failure. The try count
// travels in the request's extra value "upload_retry". The last failure reaches the caller.
class UploadResilienceInterceptor : public Interceptor {
public:
    static constexpr auto kRetryExtra = "upload_retry";
    static constexpr int kMaxRetries = 2;
    static constexpr Milliseconds kRetryStep{2000};

    using Limits = UploadTimeLimits;

    // Holds the client weakly: the client owns its interceptors.
    explicit UploadResilienceInterceptor(std::weak_ptr<HttpClient> client, TimerSource& timers = TimerSource::system(),
                                         Limits limits = {});

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
    QCoro::Task<ErrorStep> onError(NetworkException error) override;

    const Limits& limits() const { return limits_; }

private:
    std::weak_ptr<HttpClient> client_;
    TimerSource& timers_;
    Limits limits_;
};

}  // namespace calvora
