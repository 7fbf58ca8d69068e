#pragma once

// The module labels moved to the settings feature, which owns the modules settings; this
// path forwards there until the onboarding tour includes the new one.
#include "presentation/features/settings/utils/company_module_labels.h"
