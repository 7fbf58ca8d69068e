#pragma once

#include <QLibrary>
#include <QString>

#include <memory>

#include "engine/engine_api.h"

namespace calvora::runner {

// The application library, loaded from the project directory; it stays loaded for
// the life of this object.
class EngineLibrary {
public:
    // Loads "<projectDirectory>/app.so" and reads its table. On failure returns null
    // and puts a one-line reason naming what was missing into *error.
    static std::unique_ptr<EngineLibrary> load(const QString& projectDirectory, QString* error);

    const CalvoraEngineApi* api() const { return api_; }
    QString path() const { return library_.fileName(); }

private:
    EngineLibrary() = default;
    QLibrary library_;
    const CalvoraEngineApi* api_ = nullptr;
};

}  // namespace calvora::runner
