#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/json/date_time.h"
#include "core/state/providers.h"

namespace calvora {

class PreferenceStore;

// What the default choice needs of a facility.
struct FacilityAge {
    QString id;
    std::optional<DateTime> createdAt;
};

// The facility last used for a project, so that a new project starts there. Kept in
// memory and under "last_project_facility_id". Its failures never reach the caller
// (they are logged). Not part of the user reset; sign-out clears it.
class ProjectFacilityPreferenceCache {
public:
    static constexpr auto kPreferenceKey = "last_project_facility_id";

    // How the preference store is reached. The opener may throw or give null (no store:
    // memory only); without an opener the cache lives in memory only.
    using Opener = std::function<std::shared_ptr<PreferenceStore>()>;
    explicit ProjectFacilityPreferenceCache(Opener opener = {});
    static std::shared_ptr<ProjectFacilityPreferenceCache> withStore(std::shared_ptr<PreferenceStore> store);

    // The cached id once loaded; else the stored one (an empty text counts as none). A
    // failure leaves the memory as it was, marks it loaded and answers none.
    std::optional<QString> load();
    // Memory first, then the store (the key removed for none or an empty text).
    void setLastFacility(const std::optional<QString>& id);
    void clear();

    std::optional<QString> lastFacilityId() const { return id_; }
    bool isLoaded() const { return loaded_; }

    // The facility a new project starts with: the last one used while it still exists;
    // else the oldest (a facility without creation time counts as created on 1 January
    // 9999; on equal times the earlier in the list); none for no facilities.
    std::optional<QString> resolveDefaultFacilityId(const QList<FacilityAge>& facilities);

    // For any facility record with `id` and `createdAt`.
    template <typename Facility>
    std::optional<QString> resolveDefaultFacilityIdOf(const QList<Facility>& facilities) {
        QList<FacilityAge> ages;
        ages.reserve(facilities.size());
        for (const Facility& facility : facilities) {
            ages.append(FacilityAge{facility.id, facility.createdAt});
        }
        return resolveDefaultFacilityId(ages);
    }

private:
    std::shared_ptr<PreferenceStore> open() const;

    Opener opener_;
    std::optional<QString> id_;
    bool loaded_ = false;
};

// The container's cache of the last project facility: one per program, so another
// container's (or test's) choice never leaks into this one. Memory only by default;
// start-up overrides it with the cache its preparation loaded from the preference store.
inline const Provider<std::shared_ptr<ProjectFacilityPreferenceCache>> projectFacilityPreferenceCacheProvider{
    "projectFacilityPreferenceCacheProvider", [](Ref) { return std::make_shared<ProjectFacilityPreferenceCache>(); }};

}  // namespace calvora
