#include "core/storage/storage_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace calvora {

namespace {
constexpr auto kStorageFolder = "Calvora";

QString storageFolderIn(QStandardPaths::StandardLocation location) {
    const QString base = QStandardPaths::writableLocation(location);
    return QDir(base).filePath(QString::fromLatin1(kStorageFolder));
}
}  // namespace

QString defaultConfigDirectory() {
    return storageFolderIn(QStandardPaths::GenericConfigLocation);
}

QString defaultDataDirectory() {
    return storageFolderIn(QStandardPaths::GenericDataLocation);
}

}  // namespace calvora
