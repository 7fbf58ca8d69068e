#pragma once

// The company's settings sections under "/companies/{companyId}/settings/…": each is one
// record per company in a collection of its own, which the generic collection routes do
// not list.

#include "local_backend/handler_registry.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace calvora::local_backend {

// The company of the path when the caller belongs to it (another company does not exist for
// the caller: 404); a change (`changing`) needs its owner or an administrator (403).
qint64 settingsSectionCompanyId(RouteContext& context, bool changing);

// The id of the company's record in a section's collection; none before it was first saved.
std::optional<qint64> settingsSectionRecordId(RouteContext& context, const QString& collection, qint64 companyId);

}  // namespace calvora::local_backend
