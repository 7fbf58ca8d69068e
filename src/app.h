#pragma once

#include <QWidget>

namespace calvora {

namespace engine {
class EngineContext;
}

// The root view of the application: everything the program shows lives inside it.
class AppRootView : public QWidget {
    Q_OBJECT
public:
    explicit AppRootView(QWidget* parent = nullptr);

    QWidget* mainArea() const { return mainArea_; }

private:
    QWidget* mainArea_ = nullptr;
};

// The application's entry, run once by the engine when it starts.
void appMain(engine::EngineContext& context);

}  // namespace calvora
