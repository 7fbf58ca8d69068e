#include "presentation/features/onboarding/providers/fabricator_onboarding_provider.h"

#include "core/async/delay.h"
#include "core/async/detach.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFabricatorOnboarding, "calvora.onboarding.tour")

namespace calvora {

namespace {

void logFlagWriteFailure(const QString& why) {
    qCWarning(lcFabricatorOnboarding) << "Could not store the onboarding flag:" << why;
}

}  // namespace

bool FabricatorOnboardingNotifier::build() {
    detach(loadOnboardingStatus(), "fabricator onboarding status");
    return false;
}

QCoro::Task<> FabricatorOnboardingNotifier::loadOnboardingStatus() {
    // After the build has handed over its state: a state set during the build is lost.
    // On the build's own timers, so that the wait ends with the build when the provider
    // goes before the event loop turns (at the latest with the container).
    QCoro::Task<bool> nextTurn = delay(Milliseconds(0), CancellationToken(), ref().timers());
    if (!co_await nextTurn || !mounted()) {
        co_return;
    }
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    const bool completed =
        store &&
        store->getBool(QString::fromLatin1(OnboardingPreferences::kFabricatorOnboardingCompleted)).value_or(false);
    if (mounted()) {
        setState(completed);
    }
    co_return;
}

QCoro::Task<> FabricatorOnboardingNotifier::completeOnboarding() {
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    if (store && !store->setBool(QString::fromLatin1(OnboardingPreferences::kFabricatorOnboardingCompleted), true)) {
        logFlagWriteFailure(store->errorString());
    }
    if (mounted()) {
        setState(true);
    }
    co_return;
}

}  // namespace calvora
