#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_api.h"

class QEvent;
class QPaintEvent;
class QVBoxLayout;

namespace calvora::engine {

// The native platform layers that the runner announced on this engine. A service
// asks here before relying on the desktop facility behind it.
class PluginRegistry {
public:
    PluginRegistry() = default;
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    // The slot for a plug-in name, made on first request; the same slot afterwards.
    CalvoraPluginRegistrar* registrarFor(const QString& pluginName);
    bool isRegistered(const QString& pluginName) const;
    QStringList requestedNames() const;   // in the order first asked for
    QStringList registeredNames() const;  // in the order registered

private:
    struct Slot {
        std::string name;
        PluginRegistry* owner = nullptr;
        CalvoraPluginRegistrar registrar{};
        bool registered = false;
    };
    static void markRegistered(CalvoraPluginRegistrar* self);

    std::vector<std::unique_ptr<Slot>> slots_;
    QStringList registeredOrder_;
};

// What the application's entry receives: its arguments and the place to put its root view.
class EngineContext {
public:
    EngineContext(QString projectDirectory, QStringList arguments);
    const QString& projectDirectory() const { return projectDirectory_; }
    const QStringList& arguments() const { return arguments_; }

    // Hands the root view to the engine's view; a later call replaces the earlier root.
    void runApp(QWidget* root);
    QWidget* root() const { return root_; }

    // Events of the main window reach this first; true means handled.
    void setTopLevelEventHandler(std::function<bool(QEvent*)> handler) { topLevelHandler_ = std::move(handler); }
    const std::function<bool(QEvent*)>& topLevelEventHandler() const { return topLevelHandler_; }

private:
    friend class Engine;
    QString projectDirectory_;
    QStringList arguments_;
    QPointer<QWidget> root_;
    std::function<void(QWidget*)> attach_;
    std::function<bool(QEvent*)> topLevelHandler_;
};

using EntryPoint = std::function<void(EngineContext&)>;

// The view the engine draws into: it hosts the application's root view and reports
// each frame it produced once the paint pass is over.
class EngineView : public QWidget {
    Q_OBJECT
public:
    explicit EngineView(QWidget* parent = nullptr);
    void setRoot(QWidget* root);
    QWidget* root() const { return root_; }
    int framesProduced() const { return framesProduced_; }

signals:
    void frameProduced();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> root_;
    bool frameQueued_ = false;
    int framesProduced_ = 0;
};

class Engine {
public:
    Engine(EntryPoint entry, QString projectDirectory, QStringList arguments, QSize initialSize);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineView* view() const { return view_; }
    PluginRegistry& plugins() { return plugins_; }
    EngineContext& context() { return context_; }

    void setNextFrameCallback(std::function<void()> callback);
    // Produces a frame even while the view is not on screen, so a hidden window can
    // learn that the first frame exists.
    void forceRedraw();
    bool handleTopLevelEvent(QEvent* event);
    void reloadSystemFonts();
    int systemFontReloads() const { return fontReloads_; }

    // The engine of the running program, if one runs; services use it to find plug-ins.
    static Engine* current();

private:
    void onFrame();

    EngineContext context_;
    // The runner re-parents the view into its window, so whichever of the two goes
    // first takes the view with it; the guard keeps the engine from deleting it twice.
    QPointer<EngineView> view_;
    PluginRegistry plugins_;
    std::function<void()> nextFrame_;
    int fontReloads_ = 0;
};

// The table the application library exports. The entry runs once per engine start.
const CalvoraEngineApi* engineApi(EntryPoint entry);

}  // namespace calvora::engine
