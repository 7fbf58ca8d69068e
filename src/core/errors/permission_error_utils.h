#pragma once

// One line of user text for any error.

#include "core/state/providers.h"

#include <QList>
#include <QPair>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace calvora {

class AppLocalizations;

// The permission catalogue in display order, flattened: (key, localised label) for every
// definition of every group. Without one every key is shown as itself.
using PermissionLabelSource = std::function<QList<QPair<QString, QString>>(const AppLocalizations&)>;

// The program's catalogue labels: none until the team feature overrides this with its
// catalogue. The error messages of a view read the one of the view's container.
inline const Provider<PermissionLabelSource> permissionLabelSourceProvider{"permissionLabelSourceProvider",
                                                                           [](Ref) { return PermissionLabelSource{}; }};

// The labels of the container `view` belongs to; none outside a container.
PermissionLabelSource permissionLabelsFor(const QWidget* view);

// A member of the error family gives its message; a failure of the HTTP client the message
// its mapping gives (AppException::fromTransportError); any other exception its own text;
// anything that is not an exception "An unexpected error occurred".
QString friendlyErrorMessage(const std::exception_ptr& error);
QString friendlyErrorMessage(const std::exception& error);

// For a view with its catalogue: like friendlyErrorMessage, but a missing permission is named
// (permissionDeniedUserMessage, with the label `labels` give) and a generic "forbidden"
// answer becomes the catalogue's access-denied text; a non-exception gives "An error occurred".
QString apiErrorUserMessage(const std::exception_ptr& error, const AppLocalizations& l10n,
                            const PermissionLabelSource& labels = {});
QString apiErrorUserMessage(const std::exception& error, const AppLocalizations& l10n,
                            const PermissionLabelSource& labels = {});

// Missing permission: "<label>". ... for a known key; without a key the general
// permission-denied text and the hint.
QString permissionDeniedUserMessage(const AppLocalizations& l10n, const std::optional<QString>& permissionKey,
                                    const PermissionLabelSource& labels = {});

// The label of a permission key among `labels` (the first match), or the key itself.
QString permissionLabelForKey(const AppLocalizations& l10n, const QString& permissionKey,
                              const PermissionLabelSource& labels = {});

}  // namespace calvora
