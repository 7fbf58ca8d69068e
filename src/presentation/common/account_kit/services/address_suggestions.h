#pragma once

// Address suggestions for a typed address from the OpenStreetMap Nominatim search (the
// geocoding service of the build settings), each read into the AddressDetails the address
// fields fill themselves from: street (house number first in the countries that write it
// so), city, state (the short code where the service gives one, "SP"), country, postal
// code and coordinates.
//
// The service's usage policy allows one request a second: a call made sooner after the
// previous one of the same program first waits for the rest of that second. Any failure
// gives no suggestions.
#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "core/state/providers.h"
#include "data/models/crm/address_details.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

// The spacing of one program's suggestion requests.
class AddressSuggestionPacing {
public:
    // Waits until a second has passed since the previous turn, then takes this one.
    QCoro::Task<> waitTurn(TimerSource& timers);

private:
    std::optional<TimerSource::TimePoint> last_;
};

// The container's pacing: each program (and test) spaces its own requests.
inline const Provider<std::shared_ptr<AddressSuggestionPacing>> addressSuggestionPacingProvider{
    "addressSuggestionPacingProvider", [](Ref) { return std::make_shared<AddressSuggestionPacing>(); }};

// At most five suggestions for `query`, best first; none for a blank query or a failure.
// Each request waits its turn on `pacing`.
QCoro::Task<QList<AddressDetails>> suggestAddressesFromNominatim(QString query,
                                                                 std::shared_ptr<AddressSuggestionPacing> pacing,
                                                                 TimerSource& timers = TimerSource::system());

// One entry of a Nominatim search reply (format "jsonv2" with "addressdetails"), or none
// when it has no usable coordinates.
std::optional<AddressDetails> addressFromNominatim(const Json& entry);

}  // namespace calvora
