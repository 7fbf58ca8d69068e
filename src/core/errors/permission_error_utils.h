#pragma once

// One line of user text for any error.

#include <QList>
#include <QPair>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace calvora {

class AppLocalizations;

// A member of the error family gives its message; a failure of the HTTP client the message
// its mapping gives (AppException::fromTransportError); any other exception its own text;
// anything that is not an exception "An unexpected error occurred".
QString friendlyErrorMessage(const std::exception_ptr& error);
QString friendlyErrorMessage(const std::exception& error);

// For a view with its catalogue: like friendlyErrorMessage, but a missing permission is named
// (permissionDeniedUserMessage) and a generic "forbidden" answer becomes the catalogue's
// access-denied text; a non-exception gives "An error occurred".
QString apiErrorUserMessage(const std::exception_ptr& error, const AppLocalizations& l10n);
QString apiErrorUserMessage(const std::exception& error, const AppLocalizations& l10n);

// Missing permission: "<label>". ... for a known key; without a key the general
// permission-denied text and the hint.
QString permissionDeniedUserMessage(const AppLocalizations& l10n, const std::optional<QString>& permissionKey);

// The label of a permission key in the permission catalogue, or the key itself.
QString permissionLabelForKey(const AppLocalizations& l10n, const QString& permissionKey);

// The permission catalogue in display order, flattened: (key, localised label) for every
// definition of every group. The team feature registers it; while none is registered every
// key is shown as itself.
using PermissionLabelSource = std::function<QList<QPair<QString, QString>>(const AppLocalizations&)>;
void setPermissionLabelSource(PermissionLabelSource source);

}  // namespace calvora
