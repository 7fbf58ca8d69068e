#pragma once

#include <QLoggingCategory>
#include <QString>

namespace calvora {

// Log lines of the local stores. They name files, boxes and keys, never stored values.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

// One warning line in that category. Coroutines log through this: the logging macros
// declare a variable whose type has internal linkage, which must not live in a frame.
void logStorageWarning(const QString& message);

}  // namespace calvora
