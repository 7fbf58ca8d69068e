#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cache/local_cache_service.h"
#include "core/cache/pending_operation.h"
#include "core/json/json_io.h"
#include "core/navigation/connectivity.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "presentation/common/offline_mode/offline_mode.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

class SwitchableMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override {
        const QList<ConnectionKind> kinds{kind};
        co_return kinds;
    }
    ConnectionKind kind = ConnectionKind::wifi;
};

QString queueOf(int count) {
    Json array = Json::array();
    for (int i = 0; i < count; ++i) {
        PendingOperation op;
        op.id = QString::number(i + 1);
        op.type = QStringLiteral("note_update");
        array.push_back(op.toJson());
    }
    return QString::fromUtf8(writeJson(array));
}

struct OfflineFixture {
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(dir.path());
    std::shared_ptr<SwitchableMonitor> monitor = std::make_shared<SwitchableMonitor>();
    std::unique_ptr<ProviderContainer> container;

    explicit OfflineFixture(int queued, ConnectionKind start = ConnectionKind::wifi) {
        store->setString(QString::fromLatin1(OfflineSyncService::kQueueKey), queueOf(queued));
        monitor->kind = start;
        auto cache = std::make_shared<LocalCacheService>(LocalCacheService::Options{.directory = dir.path()});
        container = std::make_unique<ProviderContainer>(
            ContainerOptions{.overrides = {connectivityMonitorProvider.overrideWithValue(monitor),
                                           localCacheServiceProvider.overrideWithValue(cache),
                                           preferenceStoreProvider.overrideWithValue(store)}});
    }
    OfflineModeState state() { return container->read(offlineModeProvider); }
};

TEST(OfflineMode, FollowsTheQueueAndTheConnection) {
    OfflineFixture f(3, ConnectionKind::none);
    EXPECT_EQ(f.state(), OfflineModeState{});  // online and idle until the listeners are in
    EXPECT_TRUE(waitUntil([&] { return f.state().pendingOperations == 3; }, 2000));
    EXPECT_TRUE(waitUntil([&] { return !f.state().isOnline; }, 2000));
    emit f.monitor->connectivityChanged({ConnectionKind::ethernet});
    EXPECT_TRUE(waitUntil([&] { return f.state().isOnline; }, 2000));
}

TEST(OfflineMode, ComingBackOnlineForcesARun) {
    OfflineFixture f(1);
    const std::shared_ptr<OfflineSyncService> service = f.container->read(offlineSyncServiceProvider);
    ASSERT_NE(service, nullptr);
    f.container->read(offlineModeProvider);
    EXPECT_TRUE(waitUntil([&] { return f.state().pendingOperations == 1; }, 2000));
    EXPECT_TRUE(waitUntil([&] { return !service->isSyncing(); }, 2000));
    QSignalSpy runs(service.get(), &OfflineSyncService::syncStatusChanged);
    f.monitor->kind = ConnectionKind::none;
    emit f.monitor->connectivityChanged({ConnectionKind::none});
    QCoreApplication::processEvents();
    f.monitor->kind = ConnectionKind::wifi;
    emit f.monitor->connectivityChanged({ConnectionKind::wifi});
    EXPECT_TRUE(waitUntil([&] { return runs.count() >= 2; }, 2000));
    EXPECT_EQ(runs.first().first().value<SyncStatus>(), SyncStatus::syncing);
    // The operation has no replayer: it stays queued.
    EXPECT_TRUE(waitUntil([&] { return f.state().syncStatus == SyncStatus::partial; }, 2000));
}

TEST(OfflineMode, EachContainerQueuesInItsOwnStore) {
    OfflineFixture three(3);
    OfflineFixture one(1);
    const std::shared_ptr<OfflineSyncService> first = three.container->read(offlineSyncServiceProvider);
    const std::shared_ptr<OfflineSyncService> second = one.container->read(offlineSyncServiceProvider);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(waitUntil([&] { return three.state().pendingOperations == 3; }, 2000));
    EXPECT_TRUE(waitUntil([&] { return one.state().pendingOperations == 1; }, 2000));
}

TEST(OfflineMode, NoQueueStoreMeansNothingQueued) {
    QTemporaryDir dir;
    auto cache = std::make_shared<LocalCacheService>(LocalCacheService::Options{.directory = dir.path()});
    ProviderContainer container({.overrides = {localCacheServiceProvider.overrideWithValue(cache),
                                               preferenceStoreProvider.overrideWithValue(nullptr)}});
    EXPECT_EQ(container.read(offlineSyncServiceProvider), nullptr);
    container.read(offlineModeProvider);
    QTest::qWait(20);
    EXPECT_EQ(container.read(offlineModeProvider).pendingOperations, 0);
    EXPECT_EQ(container.read(offlineModeProvider).syncStatus, SyncStatus::idle);
}

}  // namespace
}  // namespace calvora
