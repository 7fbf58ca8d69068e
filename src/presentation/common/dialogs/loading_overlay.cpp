#include "presentation/common/dialogs/loading_overlay.h"

#include "core/theme/theme_scope.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/states/app_loader.h"

#include <QPointer>

#include <memory>

namespace calvora {

namespace {

// One call's state, shared by its two timers, its route's end and the close function:
// whichever comes first sets `closed` and the others do nothing.
struct LoadingOverlayCall {
    QPointer<Navigator> navigator;
    QPointer<QWidget> context;
    LoadingOverlayOptions options;
    bool closed = false;
    TimerHandle showTimer;
    TimerHandle timeoutTimer;
    QPointer<OverlayRoute> route;

    void close() {
        if (closed)
            return;
        closed = true;
        showTimer.cancel();
        timeoutTimer.cancel();
        if (route && route->isActive() && route->navigator())
            route->navigator()->removeRoute(route);
    }

    void showNow(const std::shared_ptr<LoadingOverlayCall>& self) {
        if (closed || !context || !navigator)
            return;
        const ThemeRef theme = themeOf(context);
        auto* overlay = new OverlayRoute({.barrierColor = withOpacity(theme->colorScheme.scrim, 0.54),
                                          .barrierDismissible = false,
                                          .blocksBack = true,
                                          .fullPage = false},
                                         new AppLoader(60, options.message));
        overlay->setObjectName(QStringLiteral("calvora_loading_overlay"));
        route = overlay;
        std::weak_ptr<LoadingOverlayCall> weak = self;
        QObject::connect(overlay, &OverlayRoute::finished, overlay, [weak] {
            if (auto call = weak.lock()) {
                call->closed = true;
                call->timeoutTimer.cancel();
            }
        });
        navigator->push(overlay, context);
    }
};

}  // namespace

std::function<void()> showLoadingOverlay(QWidget* context, LoadingOverlayOptions options) {
    auto call = std::make_shared<LoadingOverlayCall>();
    call->navigator = Navigator::of(context, options.rootNavigator);
    call->context = context;
    call->options = std::move(options);
    std::function<void()> close = [call] { call->close(); };
    if (!call->navigator) {
        call->closed = true;
        return close;
    }
    TimerSource& timers = call->options.timers ? *call->options.timers : TimerSource::system();
    std::weak_ptr<LoadingOverlayCall> weak = call;
    call->showTimer = timers.start(kLoadingOverlayDelay, [weak] {
        if (auto self = weak.lock())
            self->showNow(self);
    });
    // The time-out holds the call alive: it must close the overlay even when the caller
    // dropped the close function.
    call->timeoutTimer = timers.start(call->options.timeout, [call] { call->close(); });
    return close;
}

}  // namespace calvora
