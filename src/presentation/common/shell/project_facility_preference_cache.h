#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/json/date_time.h"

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

    // How the preference store is reached; start-up sets it. The opener may throw or give
    // null (no store: memory only).
    using Opener = std::function<std::shared_ptr<PreferenceStore>()>;
    static void setPreferencesOpener(Opener opener);
    static void usePreferenceStore(std::shared_ptr<PreferenceStore> store);

    // The cached id once loaded; else the stored one (an empty text counts as none). A
    // failure leaves the memory as it was, marks it loaded and answers none.
    static std::optional<QString> load();
    // Memory first, then the store (the key removed for none or an empty text).
    static void setLastFacility(const std::optional<QString>& id);
    static void clear();

    static std::optional<QString> lastFacilityId();
    static bool isLoaded();

    // The facility a new project starts with: the last one used while it still exists;
    // else the oldest (a facility without creation time counts as created on 1 January
    // 9999; on equal times the earlier in the list); none for no facilities.
    static std::optional<QString> resolveDefaultFacilityId(const QList<FacilityAge>& facilities);

    // For any facility record with `id` and `createdAt`.
    template <typename Facility>
    static std::optional<QString> resolveDefaultFacilityIdOf(const QList<Facility>& facilities) {
        QList<FacilityAge> ages;
        ages.reserve(facilities.size());
        for (const Facility& facility : facilities) {
            ages.append(FacilityAge{facility.id, facility.createdAt});
        }
        return resolveDefaultFacilityId(ages);
    }

    // Forgets the memory and the opener (tests).
    static void resetForTests();
};

}  // namespace calvora
