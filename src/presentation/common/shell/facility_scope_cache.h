#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "core/async/timer_source.h"
#include "core/state/providers.h"

namespace calvora {

class PreferenceStore;
struct BackendClientHooks;

// The preference store could not be reached or refused a write. `retryable`: the file was
// locked by another process, or the attempt timed out.
class PreferenceAccessError : public std::runtime_error {
public:
    PreferenceAccessError(const std::string& what, bool retryable) : std::runtime_error(what), retryable_(retryable) {}
    bool retryable() const { return retryable_; }

private:
    bool retryable_;
};

// The active facility, readable at once from the very first request: the backend client
// sends it as "X-Facility-Id" (connectToBackendClient) and the active-facility holder starts
// from it. Kept in memory and under "active_facility_id" in the preference store. Not part
// of the user reset; sign-out clears it. UI thread only; whoever awaits one of its tasks
// keeps the cache alive meanwhile.
//
// A second running copy of the program may hold the preference file's lock. That never
// stops start-up or a facility switch: the facility then lives in memory for this run.
class FacilityScopeCache {
public:
    static constexpr auto kPreferenceKey = "active_facility_id";
    static constexpr int kOpenAttempts = 3;
    static constexpr Milliseconds kRetryStep{75};

    // How the preference store is reached. The opener may throw (a PreferenceAccessError
    // or another std::exception) or give null (no store: memory only); without an opener
    // the cache lives in memory only.
    using Opener = std::function<std::shared_ptr<PreferenceStore>()>;
    explicit FacilityScopeCache(Opener opener = {});
    static std::shared_ptr<FacilityScopeCache> withStore(std::shared_ptr<PreferenceStore> store);

    // The cached id once loaded; else the stored one (an empty text counts as none), which
    // is then cached. Opening the store is tried up to three times, waiting 75 ms after the
    // first failure and 150 ms after the second when the failure is a lock or time-out
    // (isRetryable); when those fail too the id counts as none for this run (logged). Any
    // other failure is thrown as PreferenceAccessError.
    QCoro::Task<std::optional<QString>> load(TimerSource& timers = TimerSource::system());

    // Memory first (so the next request already carries it), then the store: the id, or
    // the key removed for none or an empty text. A lock or time-out only skips the store
    // (logged); another failure is thrown as PreferenceAccessError.
    QCoro::Task<> setActiveFacility(std::optional<QString> id, TimerSource& timers = TimerSource::system());
    QCoro::Task<> clear(TimerSource& timers = TimerSource::system());

    // The id in memory (what the request header carries), and whether it was loaded.
    std::optional<QString> activeFacilityId() const { return id_; }
    bool isLoaded() const { return loaded_; }

    // Whether a failure's text, in lower case, names one of the known messages of the
    // preference file being locked by another process.
    static bool isRetryable(const QString& error);

    // Answers the backend client's "X-Facility-Id" from `cache`'s memory (none once the
    // cache has gone). Start-up calls it once per container.
    static void connectToBackendClient(BackendClientHooks& hooks, const std::shared_ptr<FacilityScopeCache>& cache);

private:
    QCoro::Task<std::shared_ptr<PreferenceStore>> openWithRetry(TimerSource& timers);
    std::shared_ptr<PreferenceStore> openOnce(std::exception_ptr& failure) const;

    Opener opener_;
    std::optional<QString> id_;
    bool loaded_ = false;
};

// The container's active-facility cache: one per program, so a test's or another
// container's facility never reaches this one's requests. Memory only by default;
// start-up overrides it with the cache its preparation loaded from the preference store.
inline const Provider<std::shared_ptr<FacilityScopeCache>> facilityScopeCacheProvider{
    "facilityScopeCacheProvider", [](Ref) { return std::make_shared<FacilityScopeCache>(); }};

}  // namespace calvora
