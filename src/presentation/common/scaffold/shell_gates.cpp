#include "presentation/common/scaffold/shell_gates.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "presentation/common/routing/access_denied_wall.h"
#include "core/state/consumer.h"
#include "presentation/common/states/app_loader.h"
#include "session/auth/auth_provider.h"

namespace calvora {

PermissionGuard::PermissionGuard(ProviderContainer& container, Check check, QWidget* child, QWidget* denial,
                                 std::optional<QString> permission, QWidget* parent)
    : QWidget(parent), check_(std::move(check)), permission_(std::move(permission)), child_(child), denial_(denial) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    auto* loaderPage = new QWidget;
    auto* loaderLayout = new QVBoxLayout(loaderPage);
    loaderLayout->addStretch(1);
    loaderLayout->addWidget(new AppLoader(40), 0, Qt::AlignHCenter);
    loaderLayout->addStretch(1);
    loader_ = loaderPage;
    stack_->addWidget(loader_);
    if (!child_) {
        child_ = new QWidget;
    }
    stack_->addWidget(child_);
    if (denial_) {
        stack_->addWidget(denial_);
    }
    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        const AuthState& session = ref.watch(authProvider);
        if (session.isLoading()) {
            show(Showing::loader);
        } else if (check_ && check_(session)) {
            show(Showing::child);
        } else {
            show(Showing::denial);
        }
    });
}

void PermissionGuard::show(Showing what) {
    showing_ = what;
    switch (what) {
        case Showing::loader:
            stack_->setCurrentWidget(loader_);
            break;
        case Showing::child:
            stack_->setCurrentWidget(child_);
            break;
        case Showing::denial:
            if (!denial_) {
                denial_ = new AccessDeniedWall(std::nullopt, permission_.value_or(QString()));
                stack_->addWidget(denial_);
            }
            stack_->setCurrentWidget(denial_);
            break;
    }
}

}  // namespace calvora
