#include "presentation/common/shell/facility_scope_cache.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

#include "core/async/async_errors.h"
#include "core/async/delay.h"
#include "core/network/backend_client_hooks.h"
#include "core/storage/preference_store.h"

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcFacilityScope, "calvora.facility.scope")

std::optional<QString> presentId(const std::optional<QString>& id) {
    if (!id || id->isEmpty()) {
        return std::nullopt;
    }
    return id;
}

// Outside the coroutines: logging categories are file-local.
void noteLoadFallback(const QString& error) {
    qCWarning(lcFacilityScope).noquote() << "FacilityScopeCache.load fallback after preferences lock: " + error;
}

void noteSkippedPersistence(const QString& error) {
    qCWarning(lcFacilityScope).noquote() << "FacilityScopeCache.setActiveFacility skipped persistence: " + error;
}

// A failure of the opener as an access error: retryable for a time-out or a lock.
PreferenceAccessError accessErrorOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const PreferenceAccessError& error) {
        return error;
    } catch (const TimeoutError& error) {
        return PreferenceAccessError(error.what(), true);
    } catch (const std::exception& error) {
        return PreferenceAccessError(error.what(), FacilityScopeCache::isRetryable(QString::fromUtf8(error.what())));
    } catch (...) {
        return PreferenceAccessError("unknown error", false);
    }
}

}  // namespace

FacilityScopeCache::FacilityScopeCache(Opener opener) : opener_(std::move(opener)) {
}

std::shared_ptr<FacilityScopeCache> FacilityScopeCache::withStore(std::shared_ptr<PreferenceStore> store) {
    return std::make_shared<FacilityScopeCache>([store = std::move(store)] { return store; });
}

// One attempt at opening: the store (null: memory only), or the failure.
std::shared_ptr<PreferenceStore> FacilityScopeCache::openOnce(std::exception_ptr& failure) const {
    try {
        const Opener opener = opener_;
        return opener ? opener() : nullptr;
    } catch (...) {
        failure = std::current_exception();
        return nullptr;
    }
}

bool FacilityScopeCache::isRetryable(const QString& error) {
    const QString text = error.toLower();
    for (const char* sign : {"errno = 33", "os error: 33", "bloqueou parte do arquivo", "another process has locked",
                             "cannot access the file"}) {
        if (text.contains(QLatin1String(sign))) {
            return true;
        }
    }
    return false;
}

QCoro::Task<std::shared_ptr<PreferenceStore>> FacilityScopeCache::openWithRetry(TimerSource& timers) {
    // The opener answers at once (the store reads its file when it is made), so an
    // attempt cannot hang; a lock or time-out it reports is retried.
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        std::shared_ptr<PreferenceStore> store = openOnce(failure);
        if (!failure) {
            co_return store;
        }
        const PreferenceAccessError error = accessErrorOf(failure);
        if (!error.retryable() || attempt >= kOpenAttempts) {
            throw error;
        }
        QCoro::Task<> waiting = delay(kRetryStep * attempt, timers);
        co_await waiting;
    }
}

QCoro::Task<std::optional<QString>> FacilityScopeCache::load(TimerSource& timers) {
    if (loaded_) {
        std::optional<QString> cached = id_;  // a copy: co_return moves from what it is given
        co_return cached;
    }
    std::shared_ptr<PreferenceStore> store;
    try {
        QCoro::Task<std::shared_ptr<PreferenceStore>> opening = openWithRetry(timers);
        store = co_await opening;
    } catch (const PreferenceAccessError& error) {
        if (!error.retryable()) {
            throw;
        }
        noteLoadFallback(QString::fromUtf8(error.what()));
        id_.reset();
        loaded_ = true;
        co_return std::nullopt;
    }
    id_ = store ? presentId(store->getString(QLatin1String(kPreferenceKey))) : std::nullopt;
    loaded_ = true;
    std::optional<QString> loaded = id_;
    co_return loaded;
}

QCoro::Task<> FacilityScopeCache::setActiveFacility(std::optional<QString> id, TimerSource& timers) {
    id_ = presentId(id);
    loaded_ = true;
    const std::optional<QString> wanted = id_;

    QString problem;
    bool retryable = false;
    try {
        QCoro::Task<std::shared_ptr<PreferenceStore>> opening = openWithRetry(timers);
        std::shared_ptr<PreferenceStore> store = co_await opening;
        if (!store) {
            co_return;  // memory only
        }
        const QString key = QLatin1String(kPreferenceKey);
        const bool written = wanted ? store->setString(key, *wanted) : store->remove(key);
        if (written) {
            co_return;
        }
        problem = store->errorString();
        retryable = isRetryable(problem);
    } catch (const PreferenceAccessError& error) {
        problem = QString::fromUtf8(error.what());
        retryable = error.retryable();
    }
    if (!retryable) {
        throw PreferenceAccessError(problem.toStdString(), false);
    }
    noteSkippedPersistence(problem);
}

QCoro::Task<> FacilityScopeCache::clear(TimerSource& timers) {
    QCoro::Task<> clearing = setActiveFacility(std::nullopt, timers);
    co_await clearing;
}

void FacilityScopeCache::connectToBackendClient(BackendClientHooks& hooks,
                                                const std::shared_ptr<FacilityScopeCache>& cache) {
    hooks.activeFacilityId = [weak = std::weak_ptr<FacilityScopeCache>(cache)]() -> std::optional<QString> {
        const std::shared_ptr<FacilityScopeCache> living = weak.lock();
        return living ? presentId(living->activeFacilityId()) : std::nullopt;
    };
}

}  // namespace calvora
