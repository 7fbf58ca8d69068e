#include "presentation/common/shell/project_facility_preference_cache.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

#include "core/storage/preference_store.h"

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcProjectFacility, "calvora.facility.project")

std::optional<QString> nonEmptyId(const std::optional<QString>& id) {
    if (!id || id->isEmpty()) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

ProjectFacilityPreferenceCache::ProjectFacilityPreferenceCache(Opener opener) : opener_(std::move(opener)) {
}

std::shared_ptr<ProjectFacilityPreferenceCache> ProjectFacilityPreferenceCache::withStore(
    std::shared_ptr<PreferenceStore> store) {
    return std::make_shared<ProjectFacilityPreferenceCache>([store = std::move(store)] { return store; });
}

// The store, or none (memory only); throws what the opener throws.
std::shared_ptr<PreferenceStore> ProjectFacilityPreferenceCache::open() const {
    const Opener opener = opener_;
    return opener ? opener() : nullptr;
}

std::optional<QString> ProjectFacilityPreferenceCache::load() {
    if (loaded_) {
        return id_;
    }
    try {
        const std::shared_ptr<PreferenceStore> store = open();
        id_ = store ? nonEmptyId(store->getString(QLatin1String(kPreferenceKey))) : std::nullopt;
        loaded_ = true;
        return id_;
    } catch (const std::exception& error) {
        qCWarning(lcProjectFacility) << "ProjectFacilityPreferenceCache load timeout/error: " << error.what();
    } catch (...) {
        qCWarning(lcProjectFacility) << "ProjectFacilityPreferenceCache load timeout/error: unknown error";
    }
    loaded_ = true;
    return std::nullopt;
}

void ProjectFacilityPreferenceCache::setLastFacility(const std::optional<QString>& id) {
    id_ = nonEmptyId(id);
    loaded_ = true;
    QString problem;
    try {
        const std::shared_ptr<PreferenceStore> store = open();
        if (!store) {
            return;
        }
        const QString key = QLatin1String(kPreferenceKey);
        if (id_ ? store->setString(key, *id_) : store->remove(key)) {
            return;
        }
        problem = store->errorString();
    } catch (const std::exception& error) {
        problem = QString::fromUtf8(error.what());
    } catch (...) {
        problem = QStringLiteral("unknown error");
    }
    qCWarning(lcProjectFacility).noquote() << "ProjectFacilityPreferenceCache save timeout/error: " + problem;
}

void ProjectFacilityPreferenceCache::clear() {
    setLastFacility(std::nullopt);
}

std::optional<QString> ProjectFacilityPreferenceCache::resolveDefaultFacilityId(const QList<FacilityAge>& facilities) {
    if (facilities.isEmpty()) {
        return std::nullopt;
    }
    if (const std::optional<QString> last = load()) {
        for (const FacilityAge& facility : facilities) {
            if (facility.id == *last) {
                return last;
            }
        }
    }
    const DateTime never = DateTime::utc(9999, 1, 1);
    const FacilityAge* oldest = &facilities.first();
    for (const FacilityAge& facility : facilities) {
        if (facility.createdAt.value_or(never) < oldest->createdAt.value_or(never)) {
            oldest = &facility;
        }
    }
    return oldest->id;
}

}  // namespace calvora
