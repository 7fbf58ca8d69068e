#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace calvora {

// A catalogue text for code outside a view's build: the current catalogue's form, or
// the English form while no catalogue is current.
inline QString serviceText(QString (AppLocalizations::*getter)() const) {
    if (const auto texts = AppLocalizations::current()) {
        return ((*texts).*getter)();
    }
    return (AppLocalizations(Locale()).*getter)();
}

}  // namespace calvora
