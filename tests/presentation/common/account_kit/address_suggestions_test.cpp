#include "presentation/common/account_kit/services/address_suggestions.h"

#include "core/async/timer_source.h"
#include "core/geo/geocoding_service.h"
#include "core/state/provider_container.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace calvora {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> takeTurn(std::shared_ptr<AddressSuggestionPacing> pacing, TimerSource& timers, int& taken) {
    QCoro::Task<> turn = pacing->waitTurn(timers);
    co_await turn;
    ++taken;
}

// The one-request-a-second spacing belongs to the program: a second request of the same
// container waits for the rest of the spacing, another container's does not.
TEST(AddressSuggestionPacing, EachContainerSpacesItsOwnRequests) {
    ManualTimerSource timers;
    ProviderContainer first;
    ProviderContainer second;
    const std::shared_ptr<AddressSuggestionPacing> pacing = first.read(addressSuggestionPacingProvider);
    const std::shared_ptr<AddressSuggestionPacing> otherPacing = second.read(addressSuggestionPacingProvider);
    ASSERT_NE(pacing, otherPacing);
    EXPECT_EQ(first.read(addressSuggestionPacingProvider), pacing);

    int taken = 0;
    QCoro::Task<> one = takeTurn(pacing, timers, taken);
    EXPECT_EQ(taken, 1) << "the first request goes at once";
    QCoro::Task<> two = takeTurn(pacing, timers, taken);
    EXPECT_EQ(taken, 1) << "the same program's next request waits";
    QCoro::Task<> three = takeTurn(otherPacing, timers, taken);
    EXPECT_EQ(taken, 2) << "another program's request does not wait for this one's";
    timers.advance(GeocodingService::kRequestSpacing - 1ms);
    EXPECT_EQ(taken, 2);
    timers.advance(1ms);
    EXPECT_EQ(taken, 3);
}

}  // namespace
}  // namespace calvora
