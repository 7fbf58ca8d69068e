#pragma once

#include <QString>
#include <QStringList>

namespace calvora {

// The addresses of outside services that are build settings (CMake cache variables, see
// this directory's CMakeLists.txt).

// The client-portal domains: the current one, under which every company's portal is a
// subdomain, and the earlier ones, in a fixed order, whose stored addresses are moved.
struct PortalDomains {
    QString current;
    QStringList earlier;

    // "api." and the current domain, then "api." and each earlier domain.
    QStringList apiHosts() const;

    static const PortalDomains& configured();
};

// The Gravatar avatar service's base address, without a trailing "/".
QString gravatarBaseUrl();

// The QuickBooks Online web app's host (its sandbox host when `sandbox`).
QString quickBooksAppHost(bool sandbox);

}  // namespace calvora
