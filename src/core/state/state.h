#pragma once

// The state container of the program.
//
// State lives in one ProviderContainer (created at start-up around the root view).
// Providers are declared once, as global constants named as the program knows them,
// and read, watched or listened to through the container:
//
//   // Declarations (a header of the feature):
//   inline const Provider<QString> companyIdProvider{"companyIdProvider",
//       [](Ref ref) { return ref.watch(authProvider).companyId(); }};
//
//   inline const FutureProviderFamily<Project, QString> projectDetailProvider{
//       "projectDetailProvider",
//       [](Ref ref, const QString& projectId) -> QCoro::Task<Project> {
//           auto repository = ref.watch(projectRepositoryProvider);
//           co_return co_await repository->getProject(projectId);
//       },
//       {.autoDispose = true, .scope = &userScope}};
//
//   class ProjectsNotifier : public AsyncNotifier<QList<Project>> {
//   public:
//       QCoro::Task<QList<Project>> build() override {
//           co_return co_await ref().read(projectRepositoryProvider)->list();
//       }
//       QCoro::Task<> rename(QString id, QString name) {
//           setState(AsyncValue<QList<Project>>::loading());      // keeps the list on show
//           auto next = co_await AsyncValue<QList<Project>>::guard(
//               [&]() -> QCoro::Task<QList<Project>> { co_return co_await save(id, name); });
//           if (!mounted()) co_return;                            // disposed meanwhile
//           setState(std::move(next));
//           ref().invalidate(projectDetailProvider(id));
//       }
//   };
//   inline const AsyncNotifierProvider<ProjectsNotifier> projectsProvider{
//       "projectsProvider", {.scope = &userScope}};
//
//   // Use:
//   ProviderContainer container;                                 // the one container
//   AsyncValue<Project> project = container.read(projectDetailProvider(id));  // a copy
//   auto subscription = container.listen(projectsProvider,
//       [](const std::optional<AsyncValue<QList<Project>>>& previous,
//          const AsyncValue<QList<Project>>& next) { ... });
//   detach(container.notifier(projectsProvider).rename(id, "Kitchen"));
//   container.invalidate(projectDetailProvider);                 // every member
//   container.resetScope(userScope);                             // sign-in of another user
//
//   // Widgets: core/state/consumer.h (ProviderConsumer, ConsumerRef).
//
// Kinds: Provider (a value from other providers), FutureProvider (loaded once per
// build, AsyncValue), StreamProvider (values keep arriving), NotifierProvider
// (Notifier<S>: state replaced whole, every assignment notifies) and
// AsyncNotifierProvider (AsyncNotifier<T>); each also as a family keyed by a value.
//
// Behaviour:
// - A provider is built on first read and rebuilt when something it watched changes;
//   a change reaching it along several paths rebuilds it once, after its
//   dependencies, and listeners hear of it in that order.
// - listen(provider, f): f(previous, next) on each later change, not for the value
//   current when attached (unless fireImmediately).
// - invalidate drops the value and pending work: rebuilt at once when watched, else
//   on the next read; a result still on its way from before is discarded.
// - autoDispose providers are dropped after their last listener/dependent leaves
//   (after the current event loop turn; onDispose runs); ref.keepAlive() holds them.
// - A failing provider is built again by the retry policy (transientFailureRetry by
//   default; ContainerOptions::retry, ProviderOptions::retry).
// - ContainerOptions: overrides (provider.overrideWith / overrideWithValue) and a
//   TimerSource (a ManualTimerSource in tests: retries and disposal take no time).

#include "core/state/async_value.h"         // IWYU pragma: export
#include "core/state/element.h"             // IWYU pragma: export
#include "core/state/notifier.h"            // IWYU pragma: export
#include "core/state/provider_container.h"  // IWYU pragma: export
#include "core/state/provider_errors.h"     // IWYU pragma: export
#include "core/state/providers.h"           // IWYU pragma: export
#include "core/state/ref.h"                 // IWYU pragma: export
#include "core/state/retry_policy.h"        // IWYU pragma: export
