#pragma once

#include <QLoggingCategory>
#include <QString>

namespace calvora {

// Log lines of the local cache and the offline queue. They name boxes, keys and operation
// types, never cached contents.
Q_DECLARE_LOGGING_CATEGORY(lcCache)

// Coroutines log through these: the logging macros declare a variable whose type has
// internal linkage, which must not live in a coroutine frame.
void logCacheDebug(const QString& message);
void logCacheWarning(const QString& message);

}  // namespace calvora
