#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "engine/engine_api.h"
#include "platform/win32_window.h"

namespace calvora::runner {

// What the engine is started on: the "data" directory and the program's arguments
// (UTF-8, without the program path).
struct EngineProject {
    QString directory;
    QList<QByteArray> arguments;
};

// The main window: starts the engine on the application library once the native
// window exists, announces the platform layers, hosts the engine's view, shows
// itself at the engine's first frame and shuts the engine down with the window.
class EngineWindow : public Win32Window {
public:
    EngineWindow(const CalvoraEngineApi* api, EngineProject project);
    ~EngineWindow() override;

    static void registerNativePlugins(const CalvoraEngineApi* api, CalvoraEngine* registry);

    CalvoraViewController* viewController() const { return controller_; }

protected:
    bool handleMessage(QEvent* event) override;
    bool onCreate() override;
    void onTeardown() override;

private:
    void releaseController();
    static void onFirstFrame(void* self);

    const CalvoraEngineApi* api_;
    EngineProject project_;
    CalvoraViewController* controller_ = nullptr;
};

}  // namespace calvora::runner
