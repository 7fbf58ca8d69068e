#pragma once

// The label of a company module in the current language, as the modules settings and the
// onboarding tour's modules page show it: "WhatsApp", "QuickBooks" and "Marketplace" are
// the same in every language; a key that is no module comes back as it is.
#include "l10n/app_localizations.h"

#include <QString>

namespace calvora {

QString companyModuleLabel(const AppLocalizations& l10n, const QString& moduleKey);

}  // namespace calvora
