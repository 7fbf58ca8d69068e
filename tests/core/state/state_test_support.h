#pragma once

#include "core/async/timer_source.h"
#include "core/state/state.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace calvora::test {

// A failure that carries an HTTP status (and optionally "retry-after"), as the
// transport's errors do.
class FakeHttpError : public std::runtime_error, public HttpFailureInfo {
public:
    FakeHttpError(std::optional<int> status, std::optional<QString> retryAfter = std::nullopt)
        : std::runtime_error("HTTP " + (status ? std::to_string(*status) : std::string("failure"))),
          status_(status),
          retryAfter_(std::move(retryAfter)) {}
    std::optional<int> httpStatus() const override { return status_; }
    std::optional<QString> httpHeader(const QString& name) const override {
        return name.compare(QStringLiteral("retry-after"), Qt::CaseInsensitive) == 0 ? retryAfter_ : std::nullopt;
    }

private:
    std::optional<int> status_;
    std::optional<QString> retryAfter_;
};

// Each test gets a fresh container on a fake clock; the container goes before the clock.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override { container = makeContainer(); }
    void TearDown() override { container.reset(); }

    std::unique_ptr<ProviderContainer> makeContainer(std::vector<Override> overrides = {},
                                                     std::optional<RetryPolicy> retry = noRetry()) {
        ContainerOptions options;
        options.overrides = std::move(overrides);
        options.retry = std::move(retry);
        options.timers = &timers;
        return std::make_unique<ProviderContainer>(std::move(options));
    }
    ProviderContainer& c() { return *container; }
    // One turn of the (fake) event loop: due timers fire, among them disposal checks.
    void turn() { timers.advance(Milliseconds(0)); }

    ManualTimerSource timers;
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace calvora::test
