#pragma once

#include <QLoggingCategory>
#include <QString>

namespace calvora {

// Log lines of the upload service (kept in Portuguese, as the support team reads them).
// They name files and stored URLs, never credentials.
Q_DECLARE_LOGGING_CATEGORY(lcUploads)

// Coroutines log through these: the logging macros declare a variable whose type has
// internal linkage, which must not live in a coroutine frame.
void logUploadInfo(const QString& message);
void logUploadWarning(const QString& message);

}  // namespace calvora
