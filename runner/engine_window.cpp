#include "engine_window.h"

#include <QEvent>
#include <QWidget>

#include <vector>

#include "native_plugins.h"

namespace calvora::runner {

EngineWindow::EngineWindow(const CalvoraEngineApi* api, EngineProject project)
    : api_(api), project_(std::move(project)) {
}

EngineWindow::~EngineWindow() {
    releaseController();
}

void EngineWindow::releaseController() {
    if (controller_ != nullptr) {
        CalvoraViewController* controller = controller_;
        controller_ = nullptr;
        api_->destroy_view_controller(controller);
    }
}

bool EngineWindow::onCreate() {
    if (!Win32Window::onCreate() || api_ == nullptr) {
        return false;
    }
    const QRect area = clientArea();
    const QByteArray directory = project_.directory.toUtf8();
    std::vector<const char*> arguments;
    arguments.reserve(static_cast<size_t>(project_.arguments.size()));
    for (const QByteArray& argument : project_.arguments) {
        arguments.push_back(argument.constData());
    }
    const CalvoraProject project{directory.constData(), static_cast<int>(arguments.size()), arguments.data()};

    releaseController();
    controller_ = api_->create_view_controller(area.width(), area.height(), &project);
    if (controller_ == nullptr) {
        return false;
    }
    CalvoraEngine* engine = api_->controller_engine(controller_);
    auto* view = static_cast<QWidget*>(api_->controller_view(controller_));
    if (engine == nullptr || view == nullptr) {
        return false;
    }
    registerNativePlugins(api_, engine);
    embedChild(view);
    api_->set_next_frame_callback(engine, &EngineWindow::onFirstFrame, this);
    api_->force_redraw(controller_);
    return true;
}

void EngineWindow::onFirstFrame(void* self) {
    static_cast<EngineWindow*>(self)->show();
}

bool EngineWindow::handleMessage(QEvent* event) {
    if (controller_ != nullptr) {
        bool result = false;
        if (api_->handle_top_level_event(controller_, event, &result)) {
            return true;
        }
    }
    if (event->type() == QEvent::ApplicationFontChange && controller_ != nullptr) {
        api_->reload_system_fonts(api_->controller_engine(controller_));
    }
    return Win32Window::handleMessage(event);
}

void EngineWindow::onTeardown() {
    releaseController();
    Win32Window::onTeardown();
}

void EngineWindow::registerNativePlugins(const CalvoraEngineApi* api, CalvoraEngine* registry) {
    for (const NativePlugin& plugin : nativePlugins()) {
        CalvoraPluginRegistrar* registrar = api->registrar_for_plugin(registry, plugin.name);
        if (plugin.registerWithRegistrar != nullptr) {
            plugin.registerWithRegistrar(registrar);
        }
    }
}

}  // namespace calvora::runner
