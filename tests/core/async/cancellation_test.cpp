#include "core/async/cancellation.h"

#include "core/async/async_errors.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace calvora {
namespace {

TEST(Cancellation, CallbacksRunOnceInOrderAndRegistrationsUnregister) {
    CancellationSource source;
    auto token = source.token();
    std::vector<int> calls;
    auto first = token.onCancelled([&] { calls.push_back(1); });
    auto dropped = token.onCancelled([&] { calls.push_back(2); });
    auto third = token.onCancelled([&] { calls.push_back(3); });
    dropped.reset();

    EXPECT_FALSE(token.isCancelled());
    EXPECT_NO_THROW(token.throwIfCancelled());
    source.cancel();
    source.cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(token.isCancelled());
    EXPECT_THROW(token.throwIfCancelled(), OperationCancelled);

    // Registering on a cancelled token runs at once.
    bool late = false;
    auto lateRegistration = token.onCancelled([&] { late = true; });
    EXPECT_TRUE(late);
}

TEST(Cancellation, DefaultTokenIsNeverCancelled) {
    CancellationToken token;
    EXPECT_FALSE(token.canBeCancelled());
    EXPECT_FALSE(token.isCancelled());
    bool called = false;
    auto registration = token.onCancelled([&] { called = true; });
    EXPECT_FALSE(called);
}

TEST(Cancellation, LifetimeTokenIsCancelledWhenTheOwnerIsDestroyed) {
    auto widget = std::make_unique<QWidget>();
    auto token = lifetimeToken(widget.get());
    EXPECT_FALSE(token.isCancelled());
    widget.reset();
    EXPECT_TRUE(token.isCancelled());
    EXPECT_TRUE(lifetimeToken(nullptr).isCancelled());
}

}  // namespace
}  // namespace calvora
