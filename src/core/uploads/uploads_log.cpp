#include "core/uploads/uploads_log.h"

namespace calvora {

Q_LOGGING_CATEGORY(lcUploads, "calvora.uploads")

void logUploadInfo(const QString& message) {
    qCInfo(lcUploads).noquote() << message;
}

void logUploadWarning(const QString& message) {
    qCWarning(lcUploads).noquote() << message;
}

}  // namespace calvora
