#pragma once

// Whether this device has finished (or skipped) the fabricator onboarding tour: the
// preference "fabricator_onboarding_completed" (absent means not yet).
//
//   const bool done = co_await container.future(fabricatorOnboardingCompletedProvider);
//   co_await container.notifier(fabricatorOnboardingNotifierProvider).completeOnboarding();
#include "core/state/providers.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"

#include <QCoroTask>

#include <memory>

namespace calvora {

// The flag lives in the device's preference store, the container's preferenceStoreProvider
// (a null store there: the tour counts as not done and finishing it is not remembered).
class OnboardingPreferences {
public:
    OnboardingPreferences() = delete;
    static constexpr auto kFabricatorOnboardingCompleted = "fabricator_onboarding_completed";
};

// Read once by the company set-up wizard after a save.
inline const FutureProvider<bool> fabricatorOnboardingCompletedProvider{
    "fabricatorOnboardingCompletedProvider",
    [](Ref ref) -> QCoro::Task<bool> {
        const std::shared_ptr<PreferenceStore> store = ref.watch(preferenceStoreProvider);
        co_return store &&
            store->getBool(QString::fromLatin1(OnboardingPreferences::kFabricatorOnboardingCompleted)).value_or(false);
    },
    {.autoDispose = true}};

// The flag as state: false at build, then the stored value once read.
class FabricatorOnboardingNotifier : public Notifier<bool> {
public:
    bool build() override;
    // Stores true and sets the state to true (the state changes even when the store
    // refuses the write, which is only logged: the tour must not come back in this run).
    QCoro::Task<> completeOnboarding();

private:
    QCoro::Task<> loadOnboardingStatus();
};

inline const NotifierProvider<FabricatorOnboardingNotifier> fabricatorOnboardingNotifierProvider{
    "fabricatorOnboardingNotifierProvider"};

}  // namespace calvora
