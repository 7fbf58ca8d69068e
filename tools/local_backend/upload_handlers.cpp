// Files stored from multipart bodies, served back under their random names. The name is
// the only key (the client's image views send no token), so it is long and random.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>

#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"

namespace calvora::local_backend {

namespace {

BackendReply uploadServe(RouteContext& context) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}(\\.[a-z0-9]{1,8})?$"));
    const QString name = context.param(QStringLiteral("name"));
    if (!pattern.match(name).hasMatch())
        throw BackendError::notFound(QStringLiteral("File not found."));
    QFile file(QDir(context.services.uploadsDir).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw BackendError::notFound(QStringLiteral("File not found."));
    const QMimeDatabase mimeTypes;
    return BackendReply::file(file.readAll(),
                              mimeTypes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toUtf8());
}

}  // namespace

void registerUploadHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Get, QStringLiteral("/uploads/{name}"), Access::Public, uploadServe);
}

}  // namespace calvora::local_backend
