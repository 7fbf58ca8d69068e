#include "session/services/billing_freshness_service.h"

#include "core/network/api_mutation_events.h"

#include <QDebug>
#include <QHash>
#include <QLoggingCategory>

#include <exception>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcMoneyFreshness, "calvora.session.money")

}  // namespace

BillingFreshnessService::BillingFreshnessService(ProviderContainer& container,
                                                 std::shared_ptr<ApiMutationEvents> events,
                                                 std::shared_ptr<const BillingFreshnessTargets> targets)
    : container_(container), events_(std::move(events)), targets_(std::move(targets)) {
}

BillingFreshnessService::~BillingFreshnessService() {
    dispose();
}

void BillingFreshnessService::start() {
    if (subscription_ || !events_) {
        return;
    }
    subscription_ =
        QObject::connect(events_.get(), &ApiMutationEvents::paths, [this](const QString& path) { onMutation(path); });
}

void BillingFreshnessService::dispose() {
    debounce_.cancel();
    if (subscription_) {
        QObject::disconnect(subscription_);
        subscription_ = {};
    }
}

bool BillingFreshnessService::isMoneyPath(const QString& path) {
    static const char* const kMoneyFragments[] = {
        "/quotes", "/orders", "/invoices", "/payments", "/payment-plans", "/record-deposit", "/deposit", "/refund",
    };
    for (const char* fragment : kMoneyFragments) {
        if (path.contains(QLatin1String(fragment))) {
            return true;
        }
    }
    return false;
}

const QStringList& BillingFreshnessService::invalidationOrder() {
    static const QStringList order = {
        "projectDetailsBundleProvider",
        "projectDetailProvider",
        "quotesListProvider",
        "quoteDetailProvider",
        "projectQuotesOnlyProvider",
        "projectDocumentsProvider",
        "ordersListProvider",
        "orderDetailProvider",
        "invoicesProvider",
        "invoiceProvider",
        "invoiceStatsProvider",
        "paymentsProvider",
        "paymentProvider",
        "invoicePaymentsProvider",
        "projectPaymentsProvider",
        "clientPaymentsProvider",
        "paymentStatsProvider",
    };
    return order;
}

bool BillingFreshnessTargets::registerTarget(const QString& providerName, Invalidator invalidate) {
    if (!BillingFreshnessService::invalidationOrder().contains(providerName) || !invalidate) {
        return false;
    }
    targets_.insert(providerName, std::move(invalidate));
    return true;
}

const BillingFreshnessTargets::Invalidator* BillingFreshnessTargets::find(const QString& providerName) const {
    const auto found = targets_.constFind(providerName);
    return found == targets_.constEnd() ? nullptr : &found.value();
}

void BillingFreshnessService::onMutation(const QString& path) {
    if (!isMoneyPath(path)) {
        return;
    }
    debounce_.cancel();
    const std::weak_ptr<bool> alive = alive_;
    debounce_ = container_.timers().start(kDebounce, [this, alive] {
        if (alive.lock()) {
            runPass();
        }
    });
}

void BillingFreshnessService::runPass() {
    ++passes_;
    if (!targets_) {
        return;
    }
    for (const QString& name : invalidationOrder()) {
        const Invalidator* invalidate = targets_->find(name);
        if (!invalidate) {
            continue;
        }
        try {
            (*invalidate)(container_);
        } catch (const std::exception& error) {
            qCDebug(lcMoneyFreshness) << "[MoneyFreshness] invalidating" << name << "failed:" << error.what();
        } catch (...) {
            qCDebug(lcMoneyFreshness) << "[MoneyFreshness] invalidating" << name << "failed";
        }
    }
}

}  // namespace calvora
