#include "session/services/billing_freshness_service.h"

#include "core/network/api_mutation_events.h"

#include <QDebug>
#include <QHash>
#include <QLoggingCategory>

#include <exception>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcMoneyFreshness, "calvora.session.money")

QHash<QString, BillingFreshnessService::Invalidator>& freshnessTargets() {
    static QHash<QString, BillingFreshnessService::Invalidator> targets;
    return targets;
}

}  // namespace

BillingFreshnessService::BillingFreshnessService(ProviderContainer& container,
                                                 std::shared_ptr<ApiMutationEvents> events)
    : container_(container), events_(std::move(events)) {}

BillingFreshnessService::~BillingFreshnessService() {
    dispose();
}

void BillingFreshnessService::start() {
    if (subscription_ || !events_) {
        return;
    }
    subscription_ = QObject::connect(events_.get(), &ApiMutationEvents::paths,
                                     [this](const QString& path) { onMutation(path); });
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
        "projectDetailsBundleProvider", "projectDetailProvider",  "quotesListProvider",
        "quoteDetailProvider",          "projectQuotesOnlyProvider", "projectDocumentsProvider",
        "ordersListProvider",           "orderDetailProvider",    "invoicesProvider",
        "invoiceProvider",              "invoiceStatsProvider",   "paymentsProvider",
        "paymentProvider",              "invoicePaymentsProvider", "projectPaymentsProvider",
        "clientPaymentsProvider",       "paymentStatsProvider",
    };
    return order;
}

bool BillingFreshnessService::registerTarget(const QString& providerName, Invalidator invalidate) {
    if (!invalidationOrder().contains(providerName) || !invalidate) {
        return false;
    }
    freshnessTargets().insert(providerName, std::move(invalidate));
    return true;
}

void BillingFreshnessService::clearTargetsForTests() {
    freshnessTargets().clear();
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
    const auto& targets = freshnessTargets();
    for (const QString& name : invalidationOrder()) {
        const auto found = targets.constFind(name);
        if (found == targets.constEnd()) {
            continue;
        }
        try {
            (*found)(container_);
        } catch (const std::exception& error) {
            qCDebug(lcMoneyFreshness) << "[MoneyFreshness] invalidating" << name << "failed:" << error.what();
        } catch (...) {
            qCDebug(lcMoneyFreshness) << "[MoneyFreshness] invalidating" << name << "failed";
        }
    }
}

}  // namespace calvora
