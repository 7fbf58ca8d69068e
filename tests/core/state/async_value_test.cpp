#include "core/async/run_task.h"
#include "core/state/async_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace calvora {
namespace {

using Value = AsyncValue<int>;

std::string branch(const Value& v, WhenOptions options = {}) {
    return v.when([](int x) { return "data " + std::to_string(x); }, [](auto) { return std::string("error"); },
                  [] { return std::string("loading"); }, options);
}

TEST(AsyncValue, CarriesThePreviousValueIntoLoadingAndError) {
    const auto failure = std::make_exception_ptr(std::runtime_error("timeout"));
    const auto data = Value::data(4);
    const auto reloading = Value::loading().copyWithPrevious(data);
    const auto failed = Value::error(failure).copyWithPrevious(data);
    const auto retrying = Value::loading().copyWithPrevious(failed);

    struct Case {
        const char* name;
        Value value;
        bool loading, hasValue, hasError, refreshing;
        std::string shown, shownSkippingError, shownWithoutSkippingLoading;
    };
    const Case cases[] = {
        {"loading", Value::loading(), true, false, false, false, "loading", "loading", "loading"},
        {"data", data, false, true, false, false, "data 4", "data 4", "data 4"},
        {"reloading", reloading, true, true, false, true, "data 4", "data 4", "loading"},
        {"failedWithPrevious", failed, false, true, true, false, "error", "data 4", "error"},
        {"retryingAfterFailure", retrying, true, true, true, true, "error", "data 4", "loading"},
        {"failedAtOnce", Value::error(failure), false, false, true, false, "error", "error", "error"},
        {"dataReplacesAll", Value::data(5).copyWithPrevious(failed), false, true, false, false, "data 5", "data 5",
         "data 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.isLoading(), c.loading);
        EXPECT_EQ(c.value.hasValue(), c.hasValue);
        EXPECT_EQ(c.value.hasError(), c.hasError);
        EXPECT_EQ(c.value.isRefreshing(), c.refreshing);
        EXPECT_EQ(branch(c.value), c.shown);
        EXPECT_EQ(branch(c.value, {.skipLoadingOnRefresh = true, .skipError = true}), c.shownSkippingError);
        EXPECT_EQ(branch(c.value, {.skipLoadingOnRefresh = false, .skipError = false}), c.shownWithoutSkippingLoading);
    }
    EXPECT_EQ(failed.errorText(), "timeout");
    EXPECT_THROW(Value::error(failure).value(), std::runtime_error);
    EXPECT_THROW(Value::loading().value(), std::logic_error);
}

TEST(AsyncValue, GuardCapturesTheOutcomeAndWhenDataMapsTheValue) {
    auto ok = runTask(Value::guard([]() -> QCoro::Task<int> { co_return 7; }));
    EXPECT_EQ(ok.value(), 7);
    auto bad = runTask(Value::guard([]() -> QCoro::Task<int> {
        throw std::runtime_error("refused");
        co_return 0;
    }));
    EXPECT_EQ(bad.errorText(), "refused");

    const auto mapped = Value::loading().copyWithPrevious(Value::data(3)).whenData([](int x) { return x * 1.5; });
    EXPECT_TRUE(mapped.isLoading());
    EXPECT_DOUBLE_EQ(*mapped.valueOrNull(), 4.5);
}

}  // namespace
}  // namespace calvora
