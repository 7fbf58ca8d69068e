#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QDir>
#include <QLockFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>
#include <stdexcept>

#include "core/async/run_task.h"
#include "core/network/backend_client_hooks.h"
#include "core/storage/preference_store.h"
#include "presentation/common/shell/facility_scope_cache.h"
#include "presentation/common/shell/project_facility_preference_cache.h"

namespace calvora {
namespace {

using namespace std::chrono_literals;

QStringList* capturedLog = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLog) {
        capturedLog->append(message);
    }
}

// Collects the program's log lines while alive.
struct LogCapture {
    LogCapture() {
        capturedLog = &lines;
        previous = qInstallMessageHandler(captureMessage);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous);
        capturedLog = nullptr;
    }
    bool contains(const QString& text) const {
        for (const QString& line : lines) {
            if (line.contains(text)) {
                return true;
            }
        }
        return false;
    }
    QStringList lines;
    QtMessageHandler previous = nullptr;
};

class FacilityCachesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store = std::make_shared<PreferenceStore>(dir.path());
    }

    template <typename T>
    T run(QCoro::Task<T> task) {
        return runTask(std::move(task), {.timeLimit = Milliseconds(3000), .fakeTimers = &clock});
    }

    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> store;
    ManualTimerSource clock;
};

TEST_F(FacilityCachesTest, ActiveFacilityIsLoadedOnceAndFeedsTheHeader) {
    ASSERT_TRUE(store->setString(QStringLiteral("active_facility_id"), QStringLiteral("f1")));
    auto cache = FacilityScopeCache::withStore(store);
    BackendClientHooks hooks;
    FacilityScopeCache::connectToBackendClient(hooks, cache);
    EXPECT_FALSE(cache->isLoaded());
    EXPECT_EQ(run(cache->load(clock)), QStringLiteral("f1"));
    EXPECT_EQ(hooks.activeFacilityId(), QStringLiteral("f1"));
    // Later loads answer from memory.
    ASSERT_TRUE(store->setString(QStringLiteral("active_facility_id"), QStringLiteral("other")));
    EXPECT_EQ(run(cache->load(clock)), QStringLiteral("f1"));

    run(cache->setActiveFacility(QStringLiteral("f2"), clock));
    EXPECT_EQ(store->getString(QStringLiteral("active_facility_id")), QStringLiteral("f2"));
    EXPECT_EQ(hooks.activeFacilityId(), QStringLiteral("f2"));

    // An empty id removes the key and stops the header.
    run(cache->setActiveFacility(QString(), clock));
    EXPECT_FALSE(store->containsKey(QStringLiteral("active_facility_id")));
    EXPECT_EQ(hooks.activeFacilityId(), std::nullopt);
    run(cache->setActiveFacility(QStringLiteral("f3"), clock));
    run(cache->clear(clock));
    EXPECT_FALSE(store->containsKey(QStringLiteral("active_facility_id")));

    // A stored empty text counts as none.
    ASSERT_TRUE(store->setString(QStringLiteral("active_facility_id"), QString()));
    auto fresh = FacilityScopeCache::withStore(store);
    EXPECT_EQ(run(fresh->load(clock)), std::nullopt);
    EXPECT_TRUE(fresh->isLoaded());

    // The header follows its own cache only, and stops once that cache has gone.
    run(cache->setActiveFacility(QStringLiteral("f4"), clock));
    run(fresh->setActiveFacility(QStringLiteral("f5"), clock));
    EXPECT_EQ(hooks.activeFacilityId(), QStringLiteral("f4"));
    cache.reset();
    EXPECT_EQ(hooks.activeFacilityId(), std::nullopt);
}

TEST_F(FacilityCachesTest, ALockedPreferenceFileNeverStopsTheLoad) {
    int attempts = 0;
    FacilityScopeCache locked([&attempts]() -> std::shared_ptr<PreferenceStore> {
        ++attempts;
        throw std::runtime_error("FileSystemException: Cannot open file (OS Error: 33)");
    });
    LogCapture log;
    EXPECT_EQ(run(locked.load(clock)), std::nullopt);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(clock.startedDelays(), (std::vector<Milliseconds>{75ms, 150ms}));
    EXPECT_TRUE(locked.isLoaded());
    EXPECT_TRUE(log.contains(QStringLiteral("FacilityScopeCache.load fallback after preferences lock: ")));

    // A time-out counts as a lock.
    FacilityScopeCache slow(
        []() -> std::shared_ptr<PreferenceStore> { throw TimeoutError("preferences did not open in time"); });
    EXPECT_EQ(run(slow.load(clock)), std::nullopt);

    // Any other failure reaches the caller, once.
    attempts = 0;
    FacilityScopeCache broken([&attempts]() -> std::shared_ptr<PreferenceStore> {
        ++attempts;
        throw std::runtime_error("disk on fire");
    });
    EXPECT_THROW(run(broken.load(clock)), PreferenceAccessError);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(broken.isLoaded());
}

TEST_F(FacilityCachesTest, ASwitchWhileTheFileIsLockedLivesInMemory) {
    store->setLockTimeout(20);
    auto cache = FacilityScopeCache::withStore(store);
    QLockFile blocker(store->filePath() + QStringLiteral(".lock"));
    blocker.setStaleLockTime(0);
    ASSERT_TRUE(blocker.lock());
    LogCapture log;
    run(cache->setActiveFacility(QStringLiteral("f9"), clock));
    EXPECT_EQ(cache->activeFacilityId(), QStringLiteral("f9"));
    EXPECT_FALSE(store->containsKey(QStringLiteral("active_facility_id")));
    EXPECT_TRUE(log.contains(QStringLiteral("FacilityScopeCache.setActiveFacility skipped persistence: ")));
    blocker.unlock();

    // A write that fails for another reason is passed on; memory keeps the new id.
    QTemporaryDir blocked;
    ASSERT_TRUE(QDir(blocked.path()).mkpath(QString::fromLatin1(PreferenceStore::kFileName)));
    auto refusing = FacilityScopeCache::withStore(std::make_shared<PreferenceStore>(blocked.path()));
    EXPECT_THROW(run(refusing->setActiveFacility(QStringLiteral("f10"), clock)), PreferenceAccessError);
    EXPECT_EQ(refusing->activeFacilityId(), QStringLiteral("f10"));
}

TEST_F(FacilityCachesTest, ProjectFacilityFailuresNeverReachTheCaller) {
    auto cache = ProjectFacilityPreferenceCache::withStore(store);
    EXPECT_EQ(cache->load(), std::nullopt);
    cache->setLastFacility(QStringLiteral("f1"));
    EXPECT_EQ(store->getString(QStringLiteral("last_project_facility_id")), QStringLiteral("f1"));
    auto reopened = ProjectFacilityPreferenceCache::withStore(store);
    EXPECT_EQ(reopened->load(), QStringLiteral("f1"));
    reopened->clear();
    EXPECT_FALSE(store->containsKey(QStringLiteral("last_project_facility_id")));
    EXPECT_EQ(reopened->lastFacilityId(), std::nullopt);

    ProjectFacilityPreferenceCache failing(
        []() -> std::shared_ptr<PreferenceStore> { throw std::runtime_error("no preferences"); });
    LogCapture log;
    EXPECT_EQ(failing.load(), std::nullopt);
    EXPECT_TRUE(failing.isLoaded());
    failing.setLastFacility(QStringLiteral("f2"));
    EXPECT_EQ(failing.lastFacilityId(), QStringLiteral("f2"));
    EXPECT_TRUE(log.contains(QStringLiteral("ProjectFacilityPreferenceCache load timeout/error: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("ProjectFacilityPreferenceCache save timeout/error: no preferences")));
}

TEST_F(FacilityCachesTest, DefaultFacilityOfANewProject) {
    const DateTime older = DateTime::utc(2023, 1, 5);
    const DateTime newer = DateTime::utc(2024, 3, 1);
    struct Case {
        const char* name;
        std::optional<QString> last;
        QList<FacilityAge> facilities;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {"no facilities", QStringLiteral("a"), {}, std::nullopt},
        {"the last one still exists", QStringLiteral("b"), {{"a", older}, {"b", newer}}, QStringLiteral("b")},
        {"the last one is gone: the oldest", QStringLiteral("z"), {{"a", newer}, {"b", older}}, QStringLiteral("b")},
        {"nothing cached: the oldest", std::nullopt, {{"a", newer}, {"b", older}}, QStringLiteral("b")},
        {"only one has a creation time", std::nullopt, {{"a", std::nullopt}, {"b", newer}}, QStringLiteral("b")},
        {"equal times: the earlier in the list", std::nullopt, {{"a", older}, {"b", older}}, QStringLiteral("a")},
        {"no times at all: the first", std::nullopt, {{"a", std::nullopt}, {"b", std::nullopt}}, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        ProjectFacilityPreferenceCache cache;  // memory only: no store
        cache.setLastFacility(c.last);
        EXPECT_EQ(cache.resolveDefaultFacilityId(c.facilities), c.expected) << c.name;
    }
    struct Record {
        QString id;
        std::optional<DateTime> createdAt;
    };
    ProjectFacilityPreferenceCache fresh;
    EXPECT_EQ(
        fresh.resolveDefaultFacilityIdOf(QList<Record>{{QStringLiteral("x"), newer}, {QStringLiteral("y"), older}}),
        QStringLiteral("y"));
}

}  // namespace
}  // namespace calvora
