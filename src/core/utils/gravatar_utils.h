#pragma once

#include <QString>

#include "core/utils/service_hosts.h"

namespace calvora {

// The avatar of an e-mail address (trimmed, lower-cased), 200 pixels, with the identicon
// stand-in when the address has none.
QString gravatarUrl(const QString& email, const QString& baseUrl = gravatarBaseUrl());

// The same with the "not found" stand-in, to learn whether the address has an avatar.
QString gravatarCheckUrl(const QString& email, const QString& baseUrl = gravatarBaseUrl());

}  // namespace calvora
