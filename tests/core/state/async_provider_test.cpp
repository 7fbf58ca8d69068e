// Future, stream and async-notifier providers: AsyncValue transitions, invalidation
// of pending work and the retry policy.

#include "state_test_support.h"

#include "core/async/delay.h"
#include "core/async/run_task.h"

#include <deque>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using test::FakeHttpError;
using test::StateTest;

// A stand-in backend: each call answers after `latency`, with the next planned answer
// or else call number x 10.
struct FakeBackend {
    ManualTimerSource* timers = nullptr;
    int calls = 0;
    Milliseconds latency{100};
    std::deque<std::variant<int, std::exception_ptr>> answers;
    std::vector<std::string> log;

    QCoro::Task<int> fetch() {
        const int call = ++calls;
        if (latency.count() > 0) {
            co_await delay(latency, *timers);
        }
        if (!answers.empty()) {
            auto answer = answers.front();
            answers.pop_front();
            if (auto* error = std::get_if<std::exception_ptr>(&answer)) {
                std::rethrow_exception(*error);
            }
            co_return std::get<int>(answer);
        }
        co_return call * 10;
    }
};
FakeBackend backend;

const FutureProvider<int> numberProvider{
    "numberProvider", [](Ref ref) -> QCoro::Task<int> {
        const int value = co_await backend.fetch();
        backend.log.push_back(std::string("settled ") + std::to_string(value) + (ref.mounted() ? "" : " (stale)"));
        co_return value;
    }};
const FutureProvider<int> nextNumberProvider{
    "nextNumberProvider", [](Ref ref) -> QCoro::Task<int> { co_return co_await ref.future(numberProvider) + 1; }};

class AsyncProviderTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        backend = FakeBackend{};
        backend.timers = &timers;
    }
    static std::string describe(const AsyncValue<int>& v) {
        std::string text = v.isLoading() ? "loading" : (v.hasError() ? "error" : "data");
        if (v.valueOrNull()) {
            text += " " + std::to_string(*v.valueOrNull());
        }
        if (v.hasError() && v.isLoading()) {
            text += " +error";
        }
        return text;
    }
    ProviderSubscription record(std::vector<std::string>& log) {
        return c().listen(numberProvider, [&log](const auto& previous, const AsyncValue<int>& next) {
            log.push_back((previous ? describe(*previous) : std::string("none")) + " -> " + describe(next));
        });
    }
};

TEST_F(AsyncProviderTest, LoadsThenKeepsThePreviousValueWhileReloadingAndAfterAnError) {
    std::vector<std::string> log;
    auto subscription = record(log);
    EXPECT_EQ(describe(c().read(numberProvider)), "loading");
    timers.advance(100ms);
    EXPECT_EQ(c().read(numberProvider).value(), 10);

    backend.answers = {std::make_exception_ptr(FakeHttpError(500))};
    c().invalidate(numberProvider);
    const auto& reloading = c().read(numberProvider);
    EXPECT_TRUE(reloading.isRefreshing());
    EXPECT_EQ(reloading.when([](int v) { return v; }, [](auto) { return -1; }, [] { return -2; }), 10);
    timers.advance(100ms);

    const auto& failed = c().read(numberProvider);
    EXPECT_TRUE(failed.hasError());
    ASSERT_NE(failed.valueOrNull(), nullptr);
    EXPECT_EQ(*failed.valueOrNull(), 10);
    EXPECT_EQ(failed.errorText(), "HTTP 500");
    EXPECT_EQ(failed.when([](int) { return "data"; }, [](auto) { return "error"; }, [] { return "loading"; }),
              std::string("error"));
    EXPECT_EQ(failed.when([](int) { return "data"; }, [](auto) { return "error"; }, [] { return "loading"; },
                          {.skipError = true}),
              std::string("data"));
    EXPECT_EQ(log, (std::vector<std::string>{"loading -> data 10", "data 10 -> loading 10", "loading 10 -> error 10"}));
}

TEST_F(AsyncProviderTest, InvalidationWhileLoadingDiscardsTheLateResult) {
    std::vector<std::string> log;
    auto subscription = record(log);
    timers.advance(50ms);
    c().invalidate(numberProvider);  // the first call is still on its way
    EXPECT_EQ(backend.calls, 2);
    timers.advance(50ms);  // the first answer (10) arrives now
    EXPECT_EQ(describe(c().read(numberProvider)), "loading");
    EXPECT_EQ(backend.log, (std::vector<std::string>{"settled 10 (stale)"}));
    timers.advance(50ms);
    EXPECT_EQ(describe(c().read(numberProvider)), "data 20");
    // The listener never saw 10.
    EXPECT_EQ(log, (std::vector<std::string>{"loading -> data 20"}));
}

TEST_F(AsyncProviderTest, AnUnwatchedInvalidatedProviderLoadsAgainOnlyWhenRead) {
    backend.latency = 0ms;
    EXPECT_EQ(c().read(numberProvider).value(), 10);
    c().invalidate(numberProvider);
    EXPECT_EQ(backend.calls, 1);
    EXPECT_EQ(c().read(numberProvider).value(), 20);
    EXPECT_EQ(backend.calls, 2);
}

TEST_F(AsyncProviderTest, FutureAwaitsTheDataOrThrowsTheError) {
    EXPECT_EQ(runTask(c().future(numberProvider), {.fakeTimers = &timers}), 10);
    EXPECT_EQ(runTask(c().future(nextNumberProvider), {.fakeTimers = &timers}), 11);
    backend.answers = {std::make_exception_ptr(FakeHttpError(404))};
    c().invalidate(numberProvider);
    EXPECT_THROW(runTask(c().future(numberProvider), {.fakeTimers = &timers}), FakeHttpError);
}

// -------------------------------------------------------------------------------
// Retries

int failingCalls = 0;
std::exception_ptr failingError;
std::deque<int> failingRecoveries;  // call numbers that succeed
const FutureProvider<int> failingProvider{"failingProvider", [](Ref) -> QCoro::Task<int> {
                                              const int call = ++failingCalls;
                                              if (!failingRecoveries.empty() && failingRecoveries.front() == call) {
                                                  failingRecoveries.pop_front();
                                                  co_return call;
                                              }
                                              std::rethrow_exception(failingError);
                                          }};
const FutureProvider<int> afterFailingProvider{
    "afterFailingProvider", [](Ref ref) -> QCoro::Task<int> { co_return co_await ref.future(failingProvider) + 100; }};

struct RetryCase {
    const char* name;
    std::exception_ptr error;
    std::vector<long> delaysMs;
};
void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.name;
}

class RetryPolicyOfTheContainer : public StateTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryPolicyOfTheContainer, WaitsAsThePolicySaysAndThenStops) {
    container = makeContainer({}, transientFailureRetry());
    failingCalls = 0;
    failingRecoveries.clear();
    failingError = GetParam().error;
    auto subscription = c().listen(failingProvider, [](const auto&, const auto&) {});
    timers.runAll();
    std::vector<long> delays;
    for (auto d : timers.startedDelays()) {
        delays.push_back(long(d.count()));
    }
    EXPECT_EQ(delays, GetParam().delaysMs);
    EXPECT_EQ(failingCalls, int(GetParam().delaysMs.size()) + 1);
    EXPECT_TRUE(c().read(failingProvider).hasError());
}

const std::vector<long> defaultDelays{200, 400, 800, 1600, 3200, 6400, 6400, 6400, 6400, 6400};

INSTANTIATE_TEST_SUITE_P(
    Cases, RetryPolicyOfTheContainer,
    ::testing::Values(RetryCase{"serverError", std::make_exception_ptr(FakeHttpError(500)), defaultDelays},
                      RetryCase{"requestTimeout", std::make_exception_ptr(FakeHttpError(408)), defaultDelays},
                      RetryCase{"noResponse", std::make_exception_ptr(FakeHttpError(std::nullopt)), defaultDelays},
                      RetryCase{"plainFailure", std::make_exception_ptr(std::runtime_error("offline")), defaultDelays},
                      RetryCase{"rateLimitedLong", std::make_exception_ptr(FakeHttpError(429, "120")), {60000, 60000}},
                      RetryCase{"rateLimitedZero", std::make_exception_ptr(FakeHttpError(429, "0")), {1000, 1000}},
                      RetryCase{"rateLimitedDate",
                                std::make_exception_ptr(FakeHttpError(429, "Wed, 21 Oct 2015 07:28:00 GMT")),
                                {30000, 30000}},
                      RetryCase{"rateLimitedNoHeader", std::make_exception_ptr(FakeHttpError(429)), {30000, 30000}},
                      RetryCase{"notFound", std::make_exception_ptr(FakeHttpError(404)), {}},
                      RetryCase{"unauthorized", std::make_exception_ptr(FakeHttpError(401)), {}},
                      RetryCase{"unprocessable", std::make_exception_ptr(FakeHttpError(422)), {}},
                      RetryCase{"programmingError", std::make_exception_ptr(std::invalid_argument("bad")), {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AsyncProviderTest, ARetryThatSucceedsEndsTheRetriesAndADependentWaitsForIt) {
    container = makeContainer({}, transientFailureRetry());
    failingCalls = 0;
    failingError = std::make_exception_ptr(FakeHttpError(503));
    failingRecoveries = {3};
    auto subscription = c().listen(afterFailingProvider, [](const auto&, const auto&) {});
    EXPECT_TRUE(c().read(afterFailingProvider).hasError());
    // The dependent shows the original failure, and only the failed provider retries.
    EXPECT_THROW(std::rethrow_exception(c().read(afterFailingProvider).error()), FakeHttpError);
    timers.runAll();
    EXPECT_EQ(timers.startedDelays(), (std::vector<Milliseconds>{200ms, 400ms}));
    EXPECT_EQ(c().read(failingProvider).value(), 3);
    EXPECT_EQ(c().read(afterFailingProvider).value(), 103);
}

TEST_F(AsyncProviderTest, APendingRetryIsDroppedByAnInvalidationAndItsCountStartsOver) {
    container = makeContainer({}, transientFailureRetry());
    failingCalls = 0;
    failingRecoveries.clear();
    failingError = std::make_exception_ptr(FakeHttpError(502));
    auto subscription = c().listen(failingProvider, [](const auto&, const auto&) {});
    timers.advance(200ms);  // first retry done, the second is waiting 400 ms
    EXPECT_EQ(failingCalls, 2);
    c().invalidate(failingProvider);
    EXPECT_EQ(failingCalls, 3);
    EXPECT_EQ(timers.nextDelay(), 200ms);
}

// Someone awaiting a provider's data goes on once the change that brought it has been
// delivered everywhere: what depends on the provider is up to date, its listeners were
// told, and what the waiter changes takes effect at once.
const Provider<int> numberPlusOneProvider{"numberPlusOneProvider", [](Ref ref) {
                                              const AsyncValue<int> number = ref.watch(numberProvider);
                                              return number.valueOrNull() ? *number.valueOrNull() + 1 : -1;
                                          }};
int tallyBuilds = 0;
const Provider<int> tallyProvider{"tallyProvider", [](Ref) { return ++tallyBuilds; }};

struct WaiterView {
    bool resumed = false;
    int shownByListener = 0;
    int readDerived = 0;
    int tallyHeardAfterInvalidate = 0;
};

QCoro::Task<> awaitNumberThenLook(ProviderContainer* container, const int* shown, const int* tallyHeard,
                                  WaiterView* view) {
    co_await container->future(numberProvider);
    view->resumed = true;
    view->shownByListener = *shown;
    view->readDerived = container->read(numberPlusOneProvider);
    container->invalidate(tallyProvider);
    view->tallyHeardAfterInvalidate = *tallyHeard;
}

TEST_F(AsyncProviderTest, AWaiterGoesOnOnceTheResultReachedEveryDependentAndListener) {
    tallyBuilds = 0;
    int shown = 0;
    int tallyHeard = 0;
    auto derived = c().listen(numberPlusOneProvider, [&shown](const auto&, const int& next) { shown = next; });
    auto tally = c().listen(tallyProvider, [&tallyHeard](const auto&, const int& next) { tallyHeard = next; });
    WaiterView view;
    auto waiting = awaitNumberThenLook(&c(), &shown, &tallyHeard, &view);
    EXPECT_FALSE(view.resumed);
    timers.advance(100ms);
    ASSERT_TRUE(view.resumed);
    EXPECT_EQ(view.shownByListener, 11);
    EXPECT_EQ(view.readDerived, 11);
    EXPECT_EQ(view.tallyHeardAfterInvalidate, 2);  // rebuilt and told at once
    EXPECT_TRUE(waiting.isReady());
}

// A body that reads a provider, awaits, then uses what it read: the value is the one
// it read, not whatever the provider holds by then.
int rateSetting = 1;
const Provider<int> rateProvider{"rateProvider", [](Ref) { return rateSetting; }};
const FutureProvider<int> priceProvider{"priceProvider", [](Ref ref) -> QCoro::Task<int> {
                                            const auto& rate = ref.read(rateProvider);
                                            co_await delay(100ms, *backend.timers);
                                            co_return rate * 100;
                                        }};

TEST_F(AsyncProviderTest, AValueReadBeforeAnAwaitIsTheOneUsedAfterIt) {
    rateSetting = 1;
    auto pricing = c().listen(priceProvider, [](const auto&, const auto&) {});
    timers.advance(50ms);
    rateSetting = 7;
    // The rate is rebuilt under the pending build, which did not watch it.
    c().invalidate(rateProvider);
    EXPECT_EQ(c().read(rateProvider), 7);
    timers.advance(50ms);
    const auto price = c().read(priceProvider);
    ASSERT_TRUE(price.hasValue());
    EXPECT_EQ(*price.valueOrNull(), 100);
}

// -------------------------------------------------------------------------------
// Async notifiers

class TotalNotifier : public AsyncNotifier<int> {
public:
    QCoro::Task<int> build() override { co_return co_await backend.fetch(); }

    QCoro::Task<> add(int amount) {
        setState(AsyncValue<int>::loading());
        auto next = co_await AsyncValue<int>::guard([this, amount]() -> QCoro::Task<int> {
            const int base = state().value();
            co_await delay(50ms, *backend.timers);
            if (amount < 0) {
                throw FakeHttpError(422);
            }
            co_return base + amount;
        });
        if (mounted()) {
            setState(std::move(next));
        }
    }
};
const AsyncNotifierProvider<TotalNotifier> totalProvider{"totalProvider"};

TEST_F(AsyncProviderTest, AnAsyncNotifierKeepsItsValueWhileAnOperationRunsAndAfterItFails) {
    std::vector<std::string> log;
    auto subscription = c().listen(totalProvider, [&log](const auto&, const AsyncValue<int>& next) {
        log.push_back(AsyncProviderTest::describe(next));
    });
    timers.advance(100ms);
    auto adding = c().notifier(totalProvider).add(5);
    EXPECT_EQ(describe(c().read(totalProvider)), "loading 10");
    timers.advance(50ms);
    EXPECT_TRUE(adding.isReady());
    auto failing = c().notifier(totalProvider).add(-1);
    timers.advance(50ms);
    EXPECT_EQ(log, (std::vector<std::string>{"data 10", "loading 10", "data 15", "loading 15", "error 15"}));
    EXPECT_THROW(runTask(c().notifier(totalProvider).future()), FakeHttpError);
}

TEST_F(AsyncProviderTest, AStateSetWhileTheBuildLoadsOvertakesTheBuild) {
    auto subscription = c().listen(totalProvider, [](const auto&, const auto&) {});
    c().notifier(totalProvider).setState(AsyncValue<int>::data(99));
    timers.advance(100ms);  // the build's answer (10) comes too late
    EXPECT_EQ(c().read(totalProvider).value(), 99);
    EXPECT_EQ(backend.log.size(), 0u);
}

// -------------------------------------------------------------------------------
// Streams

std::vector<StreamSink<int>> feedSinks;
int feedDisconnects = 0;
const StreamProvider<int> feedProvider{"feedProvider", [](Ref ref, StreamSink<int> sink) {
                                           feedSinks.push_back(sink);
                                           ref.onDispose([] { ++feedDisconnects; });
                                       }};

TEST_F(AsyncProviderTest, AStreamProviderShowsTheLatestValueAndKeepsItOnAnError) {
    feedSinks.clear();
    feedDisconnects = 0;
    std::vector<std::string> log;
    auto subscription = c().listen(feedProvider, [&log](const auto&, const AsyncValue<int>& next) {
        log.push_back(AsyncProviderTest::describe(next));
    });
    ASSERT_EQ(feedSinks.size(), 1u);
    feedSinks[0].add(1);
    feedSinks[0].add(2);
    feedSinks[0].addError(std::make_exception_ptr(std::runtime_error("dropped")));
    feedSinks[0].add(3);
    EXPECT_EQ(log, (std::vector<std::string>{"data 1", "data 2", "error 2", "data 3"}));
    EXPECT_EQ(timers.pendingCount(), 0);  // stream errors are not retried

    c().invalidate(feedProvider);
    EXPECT_EQ(feedDisconnects, 1);
    ASSERT_EQ(feedSinks.size(), 2u);
    EXPECT_FALSE(feedSinks[0].isActive());
    feedSinks[0].add(100);  // the old stream no longer reaches the provider
    feedSinks[1].add(4);
    EXPECT_EQ(c().read(feedProvider).value(), 4);
}

}  // namespace
}  // namespace calvora
