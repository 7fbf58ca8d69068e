#pragma once

// Whether this device has finished (or skipped) the fabricator onboarding tour: the
// preference "fabricator_onboarding_completed" (absent means not yet).
//
//   const bool done = co_await container.future(fabricatorOnboardingCompletedProvider);
//   co_await container.notifier(fabricatorOnboardingNotifierProvider).completeOnboarding();
#include "core/state/providers.h"
#include "core/storage/preference_store.h"

#include <QCoroTask>

#include <memory>

namespace calvora {

// The device's preference store as the first-run screens use it. Start-up hands in the
// store it opened (usePreferenceStore); without one the default store is opened once.
// Tests override the provider.
class OnboardingPreferences {
public:
    OnboardingPreferences() = delete;
    static constexpr auto kFabricatorOnboardingCompleted = "fabricator_onboarding_completed";

    static void usePreferenceStore(std::shared_ptr<PreferenceStore> store);
    static std::shared_ptr<PreferenceStore> preferenceStore();
};

inline const Provider<std::shared_ptr<PreferenceStore>> onboardingPreferenceStoreProvider{
    "onboardingPreferenceStoreProvider", [](Ref) { return OnboardingPreferences::preferenceStore(); }};

// Read once by the company set-up wizard after a save.
inline const FutureProvider<bool> fabricatorOnboardingCompletedProvider{
    "fabricatorOnboardingCompletedProvider",
    [](Ref ref) -> QCoro::Task<bool> {
        const std::shared_ptr<PreferenceStore> store = ref.watch(onboardingPreferenceStoreProvider);
        co_return store && store->getBool(QString::fromLatin1(OnboardingPreferences::kFabricatorOnboardingCompleted))
                               .value_or(false);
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
