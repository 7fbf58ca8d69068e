#pragma once

#include <QLoggingCategory>
#include <QString>

namespace calvora {

// Log lines of the app-wide services. The link service writes to its own named log.
Q_DECLARE_LOGGING_CATEGORY(lcServices)
Q_DECLARE_LOGGING_CATEGORY(lcDeepLink)

// One line each. Coroutines log through these: the logging macros declare a variable
// whose type has internal linkage, which must not live in a coroutine frame.
void logServicesDebug(const QString& message);
void logServicesWarning(const QString& message);
void logDeepLink(const QString& message);

}  // namespace calvora
