#pragma once

#include <QLoggingCategory>
#include <QString>

namespace calvora {

// Log lines of the self-update: the feed check, the download and the hand-over.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

// Coroutines log through these: the logging macros declare a variable whose type has
// internal linkage, which must not live in a coroutine frame.
void logUpdateInfo(const QString& message);
void logUpdateWarning(const QString& message);

}  // namespace calvora
