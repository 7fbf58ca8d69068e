#pragma once

// Address suggestions for a typed address from the OpenStreetMap Nominatim search (the
// geocoding service of the build settings), each read into the AddressDetails the address
// fields fill themselves from: street (house number first in the countries that write it
// so), city, state (the short code where the service gives one, "SP"), country, postal
// code and coordinates.
//
// The service's usage policy allows one request a second: a call made sooner after the
// previous one first waits for the rest of that second. Any failure gives no suggestions.
#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "data/models/crm/address_details.h"

#include <QList>
#include <QString>

#include <QCoroTask>

namespace calvora {

// At most five suggestions for `query`, best first; none for a blank query or a failure.
QCoro::Task<QList<AddressDetails>> suggestAddressesFromNominatim(QString query,
                                                                TimerSource& timers = TimerSource::system());

// One entry of a Nominatim search reply (format "jsonv2" with "addressdetails"), or none
// when it has no usable coordinates.
std::optional<AddressDetails> addressFromNominatim(const Json& entry);

}  // namespace calvora
