#pragma once

#include <QString>

namespace calvora {

// A page of the QuickBooks Online web app: "https://" + host + "/app/" + page path (for
// example "invoice?txnId=42", as the caller builds it). The sandbox flag picks the
// sandbox host.
QString quickBooksAppUrl(const QString& pagePath, bool sandbox);

}  // namespace calvora
