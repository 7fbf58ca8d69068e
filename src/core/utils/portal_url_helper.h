#pragma once

#include <QString>

#include <optional>

#include "core/utils/service_hosts.h"

namespace calvora {

// The base address of a company's client portal: "https://" + subdomain + "." + domain, or
// the bare domain for an empty subdomain.
QString resolvePortalBaseUrl(const QString& subdomain, const PortalDomains& domains = PortalDomains::configured());

// Moves a stored portal address off the hosts the portal is no longer served from: a
// subdomain of an earlier portal domain goes to the same subdomain of the current one,
// and an earlier API host goes to the current API host with its "/portal" segment
// dropped. Scheme "https"; path and query kept; port, user and fragment dropped.
// Anything else, or text that is not an address, comes back unchanged.
QString normalizeClientPortalUrl(const QString& url, const PortalDomains& domains = PortalDomains::configured());

// The address to open for a quote's deposit payment, or "" when there is none.
QString buildQuoteDepositPaymentUrl(const std::optional<QString>& storedUrl,
                                    const PortalDomains& domains = PortalDomains::configured());

}  // namespace calvora
