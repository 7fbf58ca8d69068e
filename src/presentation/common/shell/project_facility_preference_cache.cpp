#include "presentation/common/shell/project_facility_preference_cache.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

#include "core/storage/preference_store.h"

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcProjectFacility, "calvora.facility.project")

struct ProjectFacilityMemory {
    std::optional<QString> id;
    bool loaded = false;
    ProjectFacilityPreferenceCache::Opener opener;
};

ProjectFacilityMemory& projectFacilityMemory() {
    static ProjectFacilityMemory memory;
    return memory;
}

std::optional<QString> nonEmptyId(const std::optional<QString>& id) {
    if (!id || id->isEmpty()) {
        return std::nullopt;
    }
    return id;
}

// The store, or none (memory only); throws what the opener throws.
std::shared_ptr<PreferenceStore> openProjectFacilityStore() {
    const ProjectFacilityPreferenceCache::Opener opener = projectFacilityMemory().opener;
    return opener ? opener() : nullptr;
}

}  // namespace

void ProjectFacilityPreferenceCache::setPreferencesOpener(Opener opener) {
    projectFacilityMemory().opener = std::move(opener);
}

void ProjectFacilityPreferenceCache::usePreferenceStore(std::shared_ptr<PreferenceStore> store) {
    setPreferencesOpener([store = std::move(store)] { return store; });
}

std::optional<QString> ProjectFacilityPreferenceCache::load() {
    ProjectFacilityMemory& memory = projectFacilityMemory();
    if (memory.loaded) {
        return memory.id;
    }
    try {
        const std::shared_ptr<PreferenceStore> store = openProjectFacilityStore();
        memory.id = store ? nonEmptyId(store->getString(QLatin1String(kPreferenceKey))) : std::nullopt;
        memory.loaded = true;
        return memory.id;
    } catch (const std::exception& error) {
        qCWarning(lcProjectFacility) << "ProjectFacilityPreferenceCache load timeout/error: " << error.what();
    } catch (...) {
        qCWarning(lcProjectFacility) << "ProjectFacilityPreferenceCache load timeout/error: unknown error";
    }
    memory.loaded = true;
    return std::nullopt;
}

void ProjectFacilityPreferenceCache::setLastFacility(const std::optional<QString>& id) {
    ProjectFacilityMemory& memory = projectFacilityMemory();
    memory.id = nonEmptyId(id);
    memory.loaded = true;
    QString problem;
    try {
        const std::shared_ptr<PreferenceStore> store = openProjectFacilityStore();
        if (!store) {
            return;
        }
        const QString key = QLatin1String(kPreferenceKey);
        if (memory.id ? store->setString(key, *memory.id) : store->remove(key)) {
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

std::optional<QString> ProjectFacilityPreferenceCache::lastFacilityId() {
    return projectFacilityMemory().id;
}

bool ProjectFacilityPreferenceCache::isLoaded() {
    return projectFacilityMemory().loaded;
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

void ProjectFacilityPreferenceCache::resetForTests() {
    projectFacilityMemory() = ProjectFacilityMemory{};
}

}  // namespace calvora
