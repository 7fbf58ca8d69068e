#include "presentation/common/scaffold/app_shell_views.h"

#include <QVBoxLayout>

#include "presentation/common/routing/app_screen_registry.h"
#include "core/services/image_picker_service.h"
#include "presentation/common/scaffold/app_scaffold.h"
#include "presentation/common/scaffold/auto_save_feedback.h"
#include "presentation/common/scaffold/image_crop_screen.h"
#include "presentation/common/scaffold/shell_banners.h"
#include "presentation/common/scaffold/slide_down_banner.h"
#include "presentation/common/scaffold/support_sidebar_shell.h"

namespace calvora {

bool installAppShellViews(const AppShellViewsOptions& options) {
    if (!options.container) {
        return false;
    }
    ProviderContainer* container = options.container;
    AppScreenRegistry& screens =
        options.screens ? *options.screens : *options.container->read(appScreenRegistryProvider);
    screens.setShellFrame(
        [container](const RouteState&, QWidget* child) -> QWidget* { return new AppScaffold(*container, child); });
    container->read(imagePickerServiceProvider)
        ->setProfileCropper([](QWidget* view, QByteArray bytes) -> QCoro::Task<std::optional<QByteArray>> {
            QCoro::Task<std::optional<QByteArray>> cropping =
                ImageCropScreen::show(view, std::move(bytes), ImageCropOptions{.isCircleCrop = true});
            std::optional<QByteArray> cropped = co_await std::move(cropping);
            co_return cropped;
        });
    return true;
}

QWidget* buildAppShellChrome(ProviderContainer& container, Router& mainRouter, QWidget* routerView, QWidget* parent) {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("pageColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* impersonation = new ImpersonationBanner(container, column);
    impersonation->setRouter(&mainRouter);
    layout->addWidget(impersonation);
    layout->addWidget(new PageSelectionArea(&mainRouter, routerView, column), 1);
    auto* toasts = new MessageBannerOverlay(container, column);
    auto* support = new SupportSidebarShell(container, toasts);
    return new AutoSaveToastListener(container, support, parent);
}

}  // namespace calvora
