#include "presentation/features/onboarding/screens/permission_screens.h"

#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/state/consumer.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/onboarding/first_run_texts.h"
#include "presentation/features/onboarding/providers/permission_state_provider.h"
#include "presentation/features/onboarding/screens/permission_request_scaffold.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPermissionScreens, "calvora.onboarding.permissions")

namespace calvora {

namespace {

PermissionRequestContent locationContent(const AppLocalizations& l10n) {
    const FirstRunTexts t(l10n);
    return {AppIcon::locationOn,
            t.locationPermissionTitle(),
            t.locationPermissionDescription(),
            {{AppIcon::nearMe, t.locationBenefit1()},
             {AppIcon::localShipping, t.locationBenefit2()},
             {AppIcon::map, t.locationBenefit3()}},
            t.locationPrivacyNote()};
}

PermissionRequestContent notificationContent(const AppLocalizations& l10n, bool shopUser) {
    const FirstRunTexts t(l10n);
    if (shopUser) {
        return {AppIcon::notifications,
                t.notificationPermissionTitle(),
                t.notificationPermissionShopDescription(),
                {{AppIcon::chat, t.notificationShopBenefit1()},
                 {AppIcon::taskAlt, t.notificationShopBenefit2()},
                 {AppIcon::requestQuote, t.notificationShopBenefit3()}},
                t.notificationPrivacyNote()};
    }
    return {AppIcon::notifications,
            t.notificationPermissionTitle(),
            t.notificationPermissionDescription(),
            {{AppIcon::chat, t.notificationBenefit1()},
             {AppIcon::localShipping, t.notificationBenefit2()},
             {AppIcon::newReleases, t.notificationBenefit3()}},
            t.notificationPrivacyNote()};
}

void logNotificationRequestFailure(const std::exception_ptr& failure) {
    qCInfo(lcPermissionScreens) << "Notification permission request failed:"
                                << QString::fromStdString(describeError(failure));
}

}  // namespace

// ---- location ----------------------------------------------------------------------------

LocationPermissionScreen::LocationPermissionScreen(QWidget* parent) : ContainerPage(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new PermissionRequestScaffold(
        locationContent(viewTexts(this)), [this] { detach(requestPermission(), "location permission request"); }, this);
    layout->addWidget(scaffold_);
}

void LocationPermissionScreen::start(ProviderContainer&) {
    scaffold_->setContent(locationContent(viewTexts(this)));
}

void LocationPermissionScreen::setRequesting(bool requesting) {
    requesting_ = requesting;
    scaffold_->setLoading(requesting);
}

QCoro::Task<> LocationPermissionScreen::requestPermission() {
    if (requesting_ || !container()) {
        co_return;
    }
    QPointer<LocationPermissionScreen> self(this);
    ProviderContainer& state = *container();
    setRequesting(true);
    try {
        PermissionNotifier* permissions = state.read(permissionNotifierProvider);
        bool serviceOn = true;
        if (permissions) {
            QCoro::Task<bool> checking = permissions->isLocationServiceEnabled();
            serviceOn = co_await checking;
        }
        if (!self) {
            co_return;
        }
        if (!serviceOn) {
            const FirstRunTexts t(viewTexts(this));
            ConfirmationDialogOptions options{.title = t.locationServicesDisabled(),
                                              .message = t.locationServicesDescription(),
                                              .confirmLabel = t.openSettings()};
            QCoro::Task<std::optional<bool>> asking = ConfirmationDialog::show(this, options);
            const std::optional<bool> answer = co_await asking;
            if (self && answer == true && permissions) {
                QCoro::Task<bool> opening = permissions->openLocationServiceSettings();
                co_await opening;
            }
            if (self) {
                setRequesting(false);
            }
            co_return;
        }
        if (permissions) {
            QCoro::Task<bool> requesting = permissions->requestLocationPermission();
            co_await requesting;
        }
        if (self) {
            if (Router* navigation = router()) {
                navigation->go(postSignInRoute(state.read(authProvider)));
            }
        }
    } catch (...) {
        if (self) {
            setRequesting(false);
        }
        throw;
    }
    if (self) {
        setRequesting(false);
    }
}

// ---- notifications ------------------------------------------------------------------------

NotificationPermissionScreen::NotificationPermissionScreen(QWidget* parent) : ContainerPage(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new PermissionRequestScaffold(
        notificationContent(viewTexts(this), false),
        [this] { detach(requestPermission(), "notification permission request"); }, this);
    layout->addWidget(scaffold_);
}

void NotificationPermissionScreen::start(ProviderContainer& container) {
    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        const bool shopUser = ref.watch(authProvider.select([](const AuthState& s) { return s.company() != nullptr; }));
        showTextsFor(shopUser);
    });
}

void NotificationPermissionScreen::showTextsFor(bool shopUser) {
    scaffold_->setContent(notificationContent(viewTexts(this), shopUser));
}

QCoro::Task<> NotificationPermissionScreen::requestPermission() {
    if (!container()) {
        co_return;
    }
    QPointer<NotificationPermissionScreen> self(this);
    ProviderContainer& state = *container();
    QPointer<Router> navigation = router();
    try {
        if (PermissionNotifier* permissions = state.read(permissionNotifierProvider)) {
            QCoro::Task<bool> requesting = permissions->requestNotificationPermission();
            co_await requesting;
        }
    } catch (...) {
        logNotificationRequestFailure(std::current_exception());
    }
    // The router taken before the request: the move happens even if the page went meanwhile.
    if (navigation) {
        navigation->go(postSignInRoute(state.read(authProvider)));
    }
}

}  // namespace calvora
