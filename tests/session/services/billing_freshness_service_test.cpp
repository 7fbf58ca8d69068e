#include "core/async/run_task.h"
#include "core/network/api_mutation_events.h"
#include "session/services/billing_freshness_service.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using namespace std::chrono_literals;

// Stand-ins for two of the cached providers, counting their builds.
int invoiceBuilds = 0;
int quoteBuilds = 0;
const Provider<int> invoicesProvider{"invoicesProvider", [](Ref) { return ++invoiceBuilds; }};
const ProviderFamily<int, int> quoteDetailProvider{"quoteDetailProvider",
                                                   [](Ref, int id) { return id * 1000 + ++quoteBuilds; }};

class FreshnessTest : public ::testing::Test {
protected:
    void publishAndDeliver(ApiMutationEvents& events, const QStringList& paths) {
        for (const QString& path : paths) {
            events.publish(path);
        }
        QCoreApplication::processEvents();
    }
    void publishAndDeliver(ProviderContainer& container, const QStringList& paths) {
        publishAndDeliver(*container.read(apiMutationEventsProvider), paths);
    }
};

TEST_F(FreshnessTest, MoneyPathsTriggerOnePassAfterAQuietTime) {
    struct Case {
        const char* name;
        QStringList paths;
        int passes;
    };
    const Case cases[] = {
        {"payment plan installments", {"/payment-plans/3/installments"}, 1},
        {"a quote deposit", {"/quotes/9/record-deposit"}, 1},
        {"a refund", {"/refunds/4/refund"}, 1},
        {"a client", {"/clients/5"}, 0},
        {"five money paths in a burst", {"/invoices/1", "/payments", "/orders/2", "/quotes/3", "/invoices/1/send"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimerSource timers;
        ProviderContainer container({.timers = &timers});
        const auto service = container.read(billingFreshnessServiceProvider);
        ASSERT_TRUE(service->isSubscribed());
        publishAndDeliver(container, c.paths);
        timers.advance(299ms);
        EXPECT_EQ(service->passCount(), 0);
        timers.advance(1ms);
        EXPECT_EQ(service->passCount(), c.passes);
        timers.runAll();
        EXPECT_EQ(service->passCount(), c.passes);
    }
}

TEST_F(FreshnessTest, EachNewMoneyPathRestartsTheWait) {
    ManualTimerSource timers;
    ProviderContainer container({.timers = &timers});
    const auto service = container.read(billingFreshnessServiceProvider);
    publishAndDeliver(container, {"/invoices/1"});
    timers.advance(200ms);
    publishAndDeliver(container, {"/clients/2"});  // not money: the wait goes on
    timers.advance(100ms);
    EXPECT_EQ(service->passCount(), 1);
    publishAndDeliver(container, {"/invoices/1"});
    timers.advance(200ms);
    publishAndDeliver(container, {"/payments/7"});
    timers.advance(200ms);
    EXPECT_EQ(service->passCount(), 1);
    timers.advance(100ms);
    EXPECT_EQ(service->passCount(), 2);
}

TEST_F(FreshnessTest, APassInvalidatesTheRegisteredProvidersInOrder) {
    ManualTimerSource timers;
    QStringList order;
    auto targets = std::make_shared<BillingFreshnessTargets>();
    EXPECT_FALSE(targets->registerTarget("clientsProvider", [](ProviderContainer&) {}));
    EXPECT_FALSE(targets->registerTarget("invoicesProvider", {}));
    ASSERT_TRUE(targets->registerProvider(invoicesProvider));
    ASSERT_TRUE(targets->registerProvider(quoteDetailProvider));
    ASSERT_TRUE(targets->registerTarget("paymentStatsProvider", [&](ProviderContainer&) { order << "paymentStats"; }));
    ASSERT_TRUE(
        targets->registerTarget("projectDetailProvider", [&](ProviderContainer&) { order << "projectDetail"; }));
    ProviderContainer container(
        {.overrides = {billingFreshnessTargetsProvider.overrideWithValue(targets)}, .timers = &timers});

    const int invoicesBefore = container.read(invoicesProvider);
    const int quote1Before = container.read(quoteDetailProvider(1));
    const int quote2Before = container.read(quoteDetailProvider(2));
    const auto service = container.read(billingFreshnessServiceProvider);
    publishAndDeliver(container, {"/quotes/1"});
    timers.advance(300ms);
    EXPECT_EQ(order, QStringList({"projectDetail", "paymentStats"}));
    EXPECT_NE(container.read(invoicesProvider), invoicesBefore);
    EXPECT_NE(container.read(quoteDetailProvider(1)), quote1Before);
    EXPECT_NE(container.read(quoteDetailProvider(2)), quote2Before);
}

TEST_F(FreshnessTest, DisposedWithItsProvider) {
    ManualTimerSource timers;
    int passes = 0;
    auto targets = std::make_shared<BillingFreshnessTargets>();
    targets->registerTarget("invoicesProvider", [&](ProviderContainer&) { ++passes; });
    std::shared_ptr<ApiMutationEvents> events;
    {
        ProviderContainer container(
            {.overrides = {billingFreshnessTargetsProvider.overrideWithValue(targets)}, .timers = &timers});
        container.read(billingFreshnessServiceProvider);
        events = container.read(apiMutationEventsProvider);
        publishAndDeliver(*events, {"/invoices/1"});
    }
    timers.runAll();
    publishAndDeliver(*events, {"/invoices/2"});
    timers.runAll();
    EXPECT_EQ(passes, 0);
}

// Each container invalidates the targets it was given: a money change in one refreshes its
// own cached providers, and another container's registrations neither run nor are
// touched.
TEST_F(FreshnessTest, EachContainerInvalidatesItsOwnTargets) {
    ManualTimerSource timers;
    QStringList ran;
    const auto targetsNamed = [&ran](const QString& label) {
        auto targets = std::make_shared<BillingFreshnessTargets>();
        targets->registerTarget("invoicesProvider", [&ran, label](ProviderContainer&) { ran << label; });
        return targets;
    };
    ProviderContainer first(
        {.overrides = {billingFreshnessTargetsProvider.overrideWithValue(targetsNamed("first"))}, .timers = &timers});
    ProviderContainer second(
        {.overrides = {billingFreshnessTargetsProvider.overrideWithValue(targetsNamed("second"))}, .timers = &timers});
    ProviderContainer bare({.timers = &timers});
    first.read(billingFreshnessServiceProvider);
    second.read(billingFreshnessServiceProvider);
    const auto bareService = bare.read(billingFreshnessServiceProvider);

    publishAndDeliver(second, {"/invoices/1"});
    timers.advance(300ms);
    EXPECT_EQ(ran, QStringList({"second"}));
    publishAndDeliver(bare, {"/invoices/1"});
    timers.advance(300ms);
    EXPECT_EQ(bareService->passCount(), 1);
    EXPECT_EQ(ran, QStringList({"second"})) << "a container given no targets invalidates none";
}

}  // namespace
}  // namespace calvora
