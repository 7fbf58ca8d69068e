#pragma once

#include "core/async/timer_source.h"
#include "core/network/api_mutation_events.h"
#include "core/state/providers.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace calvora {

// Keeps money on screen fresh: when a successful change touched quotes, orders, invoices or
// payments (the mutation feed of the backend client), it invalidates the cached quotes, orders, invoices and
// payments once things have been quiet for 300 ms, so a burst of saves refreshes once.
//
// The cached providers belong to their features and reach it through the container's
// BillingFreshnessTargets (billingFreshnessTargetsProvider). A pass invalidates the
// registered providers in the fixed order of invalidationOrder() (a family: every member).
class BillingFreshnessTargets;

class BillingFreshnessService {
public:
    static constexpr Milliseconds kDebounce{300};
    using Invalidator = std::function<void(ProviderContainer&)>;

    // Its timers come from the container's timer source; it listens to `events` and
    // invalidates `targets` (null: none).
    BillingFreshnessService(ProviderContainer& container, std::shared_ptr<ApiMutationEvents> events,
                            std::shared_ptr<const BillingFreshnessTargets> targets);
    ~BillingFreshnessService();
    BillingFreshnessService(const BillingFreshnessService&) = delete;
    BillingFreshnessService& operator=(const BillingFreshnessService&) = delete;

    // Subscribes to the mutation feed (once).
    void start();
    // Cancels the pending pass and the subscription.
    void dispose();

    bool isSubscribed() const { return static_cast<bool>(subscription_); }
    // Invalidation passes run so far.
    int passCount() const { return passes_; }

    // Whether a changed path concerns money.
    static bool isMoneyPath(const QString& path);

    // The providers a pass may invalidate, in order.
    static const QStringList& invalidationOrder();

private:
    void onMutation(const QString& path);
    void runPass();

    ProviderContainer& container_;
    std::shared_ptr<ApiMutationEvents> events_;
    std::shared_ptr<const BillingFreshnessTargets> targets_;
    QMetaObject::Connection subscription_;
    TimerHandle debounce_;
    int passes_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The cached money providers a pass invalidates, registered once:
//
//   targets->registerProvider(invoicesProvider);
//
// Names outside BillingFreshnessService::invalidationOrder() are refused.
class BillingFreshnessTargets {
public:
    using Invalidator = BillingFreshnessService::Invalidator;

    // False (and nothing registered) for a name outside invalidationOrder() or no function.
    bool registerTarget(const QString& providerName, Invalidator invalidate);
    template <typename P>
    bool registerProvider(const P& provider) {
        return registerTarget(QString::fromLatin1(provider.name()),
                              [&provider](ProviderContainer& container) { container.invalidate(provider); });
    }
    // The invalidation registered under `providerName`; null when none.
    const Invalidator* find(const QString& providerName) const;

private:
    QHash<QString, Invalidator> targets_;
};

// The container's money targets; none by default. A feature that caches money adds its
// providers through start-up's override of this provider (as features add their screens);
// tests give their own set.
inline const Provider<std::shared_ptr<const BillingFreshnessTargets>> billingFreshnessTargetsProvider{
    "billingFreshnessTargetsProvider", [](Ref) { return std::make_shared<const BillingFreshnessTargets>(); }};

// The money freshness service of the program, started when first read (the root view reads
// it at start) and disposed with its provider.
inline const Provider<std::shared_ptr<BillingFreshnessService>> billingFreshnessServiceProvider{
    "billingFreshnessServiceProvider", [](Ref ref) {
        auto service = std::make_shared<BillingFreshnessService>(ref.container(), ref.watch(apiMutationEventsProvider),
                                                                 ref.watch(billingFreshnessTargetsProvider));
        service->start();
        ref.onDispose([service] { service->dispose(); });
        return service;
    }};

}  // namespace calvora
