#include "app/startup/app_retry_policy.h"

#include "core/errors/app_exception.h"
#include "core/navigation/maintenance_mode_manager.h"
#include "core/network/network_exception.h"
#include "core/state/provider_container.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace calvora {
namespace {

using namespace std::chrono_literals;

std::exception_ptr transportFailure(int status, std::optional<QString> retryAfter = std::nullopt) {
    Response response;
    response.statusCode = status;
    if (retryAfter) {
        response.headers.set(QStringLiteral("Retry-After"), *retryAfter);
    }
    return std::make_exception_ptr(
        NetworkException(NetworkErrorKind::BadResponse, QStringLiteral("failed"), RequestOptions{}, response));
}

std::exception_ptr appFailure(int status) {
    return std::make_exception_ptr(AppException(QStringLiteral("failed"), {.statusCode = status}));
}

TEST(AppRetryPolicyTest, ReadsStatusesOfTheTransportAndOfTheErrorFamily) {
    RetryPolicy policy = appRetryPolicy([] { return false; });
    EXPECT_EQ(policy(0, transportFailure(429, QStringLiteral("120"))), 60s);
    EXPECT_EQ(policy(1, transportFailure(429, QStringLiteral("0"))), 1s);
    EXPECT_EQ(policy(0, transportFailure(429, QStringLiteral("Wed, 21 Oct 2015 07:28:00 GMT"))), 30s);
    EXPECT_FALSE(policy(2, transportFailure(429)));
    EXPECT_EQ(policy(0, appFailure(429)), 30s) << "the error family keeps no headers";
    for (int status : {400, 401, 404, 422}) {
        EXPECT_FALSE(policy(0, transportFailure(status))) << status;
        EXPECT_FALSE(policy(0, appFailure(status))) << status;
    }
    EXPECT_EQ(policy(0, appFailure(408)), 200ms);
    EXPECT_EQ(policy(3, transportFailure(500)), 1600ms);
    EXPECT_EQ(policy(0, std::make_exception_ptr(std::runtime_error("no response"))), 200ms);
}

TEST(AppRetryPolicyTest, MaintenanceStopsServerErrorRetriesOnly) {
    bool maintenance = true;
    RetryPolicy policy = appRetryPolicy([&] { return maintenance; });
    EXPECT_FALSE(policy(0, transportFailure(503)));
    EXPECT_FALSE(policy(0, appFailure(500)));
    EXPECT_EQ(policy(0, transportFailure(429)), 30s) << "rate limits keep their own rule";
    EXPECT_EQ(policy(0, std::make_exception_ptr(std::runtime_error("offline"))), 200ms);
    maintenance = false;
    EXPECT_EQ(policy(0, transportFailure(503)), 200ms);
}

// The policy a container is given follows that container's own mode, the one its backend
// client turns on.
TEST(AppRetryPolicyTest, FollowsTheModeOfItsContainer) {
    ManualTimerSource timers;
    const MaintenanceModeManager::HealthCheck down = []() -> QCoro::Task<int> { co_return 503; };
    auto other = std::make_shared<MaintenanceModeManager>(timers, down);
    ContainerOptions options;
    useAppMaintenance(options, std::make_shared<MaintenanceModeManager>(timers, down));
    ASSERT_TRUE(options.retry);
    ProviderContainer container(options);
    const RetryPolicy& policy = *options.retry;
    const auto mode = container.read(maintenanceModeManagerProvider);

    EXPECT_EQ(policy(0, transportFailure(502)), 200ms);
    other->notifyMaintenance();
    EXPECT_EQ(policy(0, transportFailure(502)), 200ms) << "another container's mode";
    mode->notifyMaintenance();
    EXPECT_FALSE(policy(0, transportFailure(502)));
    mode->dismiss();
    EXPECT_EQ(policy(0, transportFailure(502)), 200ms);
}

}  // namespace
}  // namespace calvora
