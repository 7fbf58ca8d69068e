#include "engine/engine.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace calvora::engine {

// ---- PluginRegistry ----

CalvoraPluginRegistrar* PluginRegistry::registrarFor(const QString& pluginName) {
    const std::string name = pluginName.toStdString();
    for (auto& slot : slots_) {
        if (slot->name == name) {
            return &slot->registrar;
        }
    }
    // Each slot sits behind its own pointer, so the registrar handed out stays valid
    // however many plug-ins are asked for later.
    auto slot = std::make_unique<Slot>();
    slot->name = name;
    slot->owner = this;
    slot->registrar.plugin_name = slot->name.c_str();
    slot->registrar.context = slot.get();
    slot->registrar.mark_registered = &PluginRegistry::markRegistered;
    slots_.push_back(std::move(slot));
    return &slots_.back()->registrar;
}

void PluginRegistry::markRegistered(CalvoraPluginRegistrar* self) {
    if (self == nullptr || self->context == nullptr) {
        return;
    }
    auto* slot = static_cast<Slot*>(self->context);
    if (slot->registered) {
        return;
    }
    slot->registered = true;
    slot->owner->registeredOrder_.append(QString::fromStdString(slot->name));
}

bool PluginRegistry::isRegistered(const QString& pluginName) const {
    const std::string name = pluginName.toStdString();
    for (const auto& slot : slots_) {
        if (slot->name == name) {
            return slot->registered;
        }
    }
    return false;
}

QStringList PluginRegistry::requestedNames() const {
    QStringList names;
    for (const auto& slot : slots_) {
        names.append(QString::fromStdString(slot->name));
    }
    return names;
}

QStringList PluginRegistry::registeredNames() const {
    return registeredOrder_;
}

// ---- EngineContext ----

EngineContext::EngineContext(QString projectDirectory, QStringList arguments)
    : projectDirectory_(std::move(projectDirectory)), arguments_(std::move(arguments)) {
}

void EngineContext::runApp(QWidget* root) {
    root_ = root;
    if (attach_) {
        attach_(root);
    }
}

// ---- EngineView ----

EngineView::EngineView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void EngineView::setRoot(QWidget* root) {
    if (root_ == root) {
        return;
    }
    if (root_) {
        layout_->removeWidget(root_);
        root_->deleteLater();
    }
    root_ = root;
    if (root_) {
        layout_->addWidget(root_);
        setFocusProxy(root_);
    }
    update();
}

void EngineView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The children paint after this returns; the frame is complete once the paint
    // pass is over, so announce it from the event loop.
    if (!frameQueued_) {
        frameQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                frameQueued_ = false;
                ++framesProduced_;
                emit frameProduced();
            },
            Qt::QueuedConnection);
    }
}

// ---- Engine ----

namespace {
// Process-wide on purpose: the runner hosts one engine at a time through the C table, which reaches no container.
Engine* g_currentEngine = nullptr;
}  // namespace

Engine::Engine(EntryPoint entry, QString projectDirectory, QStringList arguments, QSize initialSize)
    : context_(std::move(projectDirectory), std::move(arguments)), view_(new EngineView) {
    view_->resize(initialSize);
    QObject::connect(view_, &EngineView::frameProduced, view_, [this] { onFrame(); });
    context_.attach_ = [this](QWidget* root) {
        if (view_) {
            view_->setRoot(root);
        }
    };
    g_currentEngine = this;
    if (entry) {
        entry(context_);
    }
}

Engine::~Engine() {
    if (g_currentEngine == this) {
        g_currentEngine = nullptr;
    }
    context_.attach_ = nullptr;
    delete view_.data();
}

Engine* Engine::current() {
    return g_currentEngine;
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    nextFrame_ = std::move(callback);
}

void Engine::onFrame() {
    if (!nextFrame_) {
        return;
    }
    auto callback = std::exchange(nextFrame_, nullptr);
    callback();
}

void Engine::forceRedraw() {
    if (!view_) {
        return;
    }
    if (view_->isVisible()) {
        view_->update();
        return;
    }
    // Off screen: render once into an image, which runs the same paint pass.
    QImage frame(view_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    view_->render(&frame);
}

bool Engine::handleTopLevelEvent(QEvent* event) {
    const auto& handler = context_.topLevelEventHandler();
    return handler ? handler(event) : false;
}

void Engine::reloadSystemFonts() {
    ++fontReloads_;
    // Re-resolving the application font makes every text lay itself out again with
    // whatever the font configuration now offers.
    if (!view_) {
        return;
    }
    QFont font = QApplication::font();
    font.setFamilies(font.families());
    view_->setFont(font);
    view_->update();
}

// ---- C table ----

namespace {

EntryPoint& entryPoint() {
    // Process-wide on purpose: the library's one entry point, handed over once through the C table.
    static EntryPoint entry;
    return entry;
}

}  // namespace

struct ControllerImpl {
    std::unique_ptr<Engine> engine;
};

}  // namespace calvora::engine

struct CalvoraViewController {
    calvora::engine::ControllerImpl impl;
};

namespace calvora::engine {
namespace {

Engine* asEngine(CalvoraEngine* engine) {
    return reinterpret_cast<Engine*>(engine);
}

CalvoraViewController* apiCreate(int width, int height, const CalvoraProject* project) {
    QStringList arguments;
    QString directory;
    if (project != nullptr) {
        directory = QString::fromUtf8(project->project_directory != nullptr ? project->project_directory : "");
        for (int i = 0; i < project->argument_count; ++i) {
            const char* arg = project->arguments != nullptr ? project->arguments[i] : nullptr;
            arguments.append(QString::fromUtf8(arg != nullptr ? arg : ""));
        }
    }
    auto* controller = new CalvoraViewController;
    controller->impl.engine = std::make_unique<Engine>(entryPoint(), directory, arguments, QSize(width, height));
    return controller;
}

void apiDestroy(CalvoraViewController* controller) {
    delete controller;
}

CalvoraEngine* apiEngine(CalvoraViewController* controller) {
    return controller != nullptr ? reinterpret_cast<CalvoraEngine*>(controller->impl.engine.get()) : nullptr;
}

void* apiView(CalvoraViewController* controller) {
    if (controller == nullptr || !controller->impl.engine) {
        return nullptr;
    }
    return static_cast<QWidget*>(controller->impl.engine->view());
}

void apiSetNextFrame(CalvoraEngine* engine, CalvoraFrameCallback callback, void* userData) {
    if (engine == nullptr) {
        return;
    }
    if (callback == nullptr) {
        asEngine(engine)->setNextFrameCallback(nullptr);
        return;
    }
    asEngine(engine)->setNextFrameCallback([callback, userData] { callback(userData); });
}

void apiForceRedraw(CalvoraViewController* controller) {
    if (controller != nullptr && controller->impl.engine) {
        controller->impl.engine->forceRedraw();
    }
}

bool apiHandleEvent(CalvoraViewController* controller, void* event, bool* result) {
    if (controller == nullptr || !controller->impl.engine || event == nullptr) {
        return false;
    }
    const bool handled = controller->impl.engine->handleTopLevelEvent(static_cast<QEvent*>(event));
    if (handled && result != nullptr) {
        *result = true;
    }
    return handled;
}

void apiReloadFonts(CalvoraEngine* engine) {
    if (engine != nullptr) {
        asEngine(engine)->reloadSystemFonts();
    }
}

CalvoraPluginRegistrar* apiRegistrar(CalvoraEngine* engine, const char* name) {
    if (engine == nullptr || name == nullptr) {
        return nullptr;
    }
    return asEngine(engine)->plugins().registrarFor(QString::fromUtf8(name));
}

}  // namespace

const CalvoraEngineApi* engineApi(EntryPoint entry) {
    entryPoint() = std::move(entry);
    static const CalvoraEngineApi api{
        CALVORA_ENGINE_ABI_VERSION, &apiCreate,      &apiDestroy,     &apiEngine,      &apiView,
        &apiSetNextFrame,           &apiForceRedraw, &apiHandleEvent, &apiReloadFonts, &apiRegistrar,
    };
    return &api;
}

}  // namespace calvora::engine
