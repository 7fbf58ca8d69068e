#pragma once

// The zones in which times are shown, from the session and the user's personal settings.
//
//   const QString zone = ref.watch(companyTimezoneProvider);   // e.g. "America/Sao_Paulo"
//   const ZonedDateTime now = TimezoneService::nowIn(zone);
#include "core/state/providers.h"

#include <QString>

namespace calvora {

// TimezoneService::resolveCompanyTimezone of the signed-in company's zone (none without a
// user or company) and the user's own zone (none while the settings load).
extern const Provider<QString> companyTimezoneProvider;

// The user's own zone from the settings, or "UTC" while they load or when none is set.
extern const Provider<QString> userTimezoneProvider;

}  // namespace calvora
