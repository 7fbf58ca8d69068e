#include "engine_library.h"

#include <QDir>
#include <QFileInfo>

namespace calvora::runner {

std::unique_ptr<EngineLibrary> EngineLibrary::load(const QString& projectDirectory, QString* error) {
    const QString path = QDir(projectDirectory).filePath(QStringLiteral("app.so"));
    auto fail = [error](const QString& reason) -> std::unique_ptr<EngineLibrary> {
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    };
    if (!QFileInfo::exists(path)) {
        return fail(QStringLiteral("the application library %1 is missing").arg(QDir::toNativeSeparators(path)));
    }
    std::unique_ptr<EngineLibrary> library(new EngineLibrary);
    library->library_.setFileName(path);
    library->library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->library_.load()) {
        return fail(QStringLiteral("the application library %1 cannot be loaded: %2")
                        .arg(QDir::toNativeSeparators(path), library->library_.errorString()));
    }
    auto getter = reinterpret_cast<CalvoraEngineApiGetter>(library->library_.resolve(CALVORA_ENGINE_API_SYMBOL));
    if (getter == nullptr) {
        return fail(QStringLiteral("the application library %1 has no entry %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromLatin1(CALVORA_ENGINE_API_SYMBOL)));
    }
    const CalvoraEngineApi* api = getter();
    if (api == nullptr || api->abi_version != CALVORA_ENGINE_ABI_VERSION) {
        return fail(
            QStringLiteral("the application library %1 does not match this program (interface version %2, expected %3)")
                .arg(QDir::toNativeSeparators(path))
                .arg(api != nullptr ? api->abi_version : 0)
                .arg(CALVORA_ENGINE_ABI_VERSION));
    }
    library->api_ = api;
    return library;
}

}  // namespace calvora::runner
