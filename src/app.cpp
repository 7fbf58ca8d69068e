#include "app.h"

#include <QVBoxLayout>

#include "engine/engine.h"

namespace calvora {

AppRootView::AppRootView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("appRootView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mainArea_ = new QWidget(this);
    mainArea_->setObjectName(QStringLiteral("mainArea"));
    mainArea_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(mainArea_);
    setFocusProxy(mainArea_);
}

void appMain(engine::EngineContext& context) {
    context.runApp(new AppRootView);
}

}  // namespace calvora
