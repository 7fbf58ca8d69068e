#pragma once

#include <QLoggingCategory>
#include <QString>

namespace calvora {

// The start-up's debug log ("[Startup] ..." lines). Warnings begin with a warning sign.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// One line each. Coroutines log through these: the logging macros declare a variable
// whose type has internal linkage, which must not live in a coroutine frame.
void logStartup(const QString& message);
void logStartupWarning(const QString& message);

// The warning sign a warning line begins with.
QString startupWarningSign();

}  // namespace calvora
