#include "core/cache/offline_sync_service.h"

#include "core/async/delay.h"
#include "core/async/run_task.h"
#include "core/json/json_io.h"
#include "core/storage/preference_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;

class FakeConnectivity final : public ConnectivityMonitor {
public:
    QList<ConnectionKind> kinds{ConnectionKind::wifi};
    bool fails = false;

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override {
        if (fails) {
            throw std::runtime_error("no network service");
        }
        QList<ConnectionKind> current = kinds;  // co_return would move from the member
        co_return current;
    }
    void report(QList<ConnectionKind> next) {
        kinds = next;
        emit connectivityChanged(next);
    }
};

Json queuedOperation(const char* id, const char* type, int retryCount = 0) {
    Json op = {{"id", id}, {"type", type}, {"data", {{"n", 1}}}, {"createdAt", "2024-03-01T10:00:00.000"}};
    if (retryCount > 0) {
        op["retryCount"] = retryCount;
    }
    return op;
}

struct SyncFixture {
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> preferences = std::make_shared<PreferenceStore>(dir.path());
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    ManualTimerSource timers;
    bool foreground = true;
    std::vector<SyncStatus> statuses;
    std::unique_ptr<OfflineSyncService> service;

    SyncFixture() {
        service = std::make_unique<OfflineSyncService>(
            OfflineSyncService::Options{.preferences = preferences,
                                        .connectivity = connectivity,
                                        .isInForeground = [this] { return foreground; },
                                        .timers = &timers});
        QObject::connect(service.get(), &OfflineSyncService::syncStatusChanged,
                         [this](SyncStatus status) { statuses.push_back(status); });
    }

    void storeQueue(const Json& operations) {
        ASSERT_TRUE(preferences->setString(QString::fromLatin1(OfflineSyncService::kQueueKey),
                                           QString::fromUtf8(writeJson(operations))));
    }
    Json storedQueue() const {
        const auto text = preferences->getString(QString::fromLatin1(OfflineSyncService::kQueueKey));
        return text ? Json::parse(text->toStdString()) : Json();
    }
    void sync() { runTask(service->manualSync(), {.fakeTimers = &timers}); }
};

const std::vector<SyncStatus> kIdlePass{SyncStatus::syncing, SyncStatus::idle};
const std::vector<SyncStatus> kPartialPass{SyncStatus::syncing, SyncStatus::partial};
const std::vector<SyncStatus> kErrorPass{SyncStatus::syncing, SyncStatus::error};

TEST(OfflineSyncService, EmptyQueueEndsIdleAndOperationsWithoutReplayerStayUnchanged) {
    SyncFixture fixture;
    EXPECT_EQ(fixture.service->getPendingCount(), 0);
    fixture.sync();
    EXPECT_EQ(fixture.statuses, kIdlePass);
    EXPECT_FALSE(fixture.preferences->containsKey(QStringLiteral("pending_operations")));

    const QString stored = QStringLiteral(
        R"([{"id":"1","type":"note","data":{},"createdAt":"2024-03-01T10:00:00","retryCount":2,"extra":true},)"
        R"({"id":"2","type":"photo","data":{"x":1},"createdAt":"2024-03-01T11:00:00Z"}])");
    ASSERT_TRUE(fixture.preferences->setString(QStringLiteral("pending_operations"), stored));
    EXPECT_EQ(fixture.service->getPendingCount(), 2);
    fixture.statuses.clear();
    fixture.sync();
    EXPECT_EQ(fixture.statuses, kPartialPass);
    EXPECT_EQ(fixture.preferences->getString(QStringLiteral("pending_operations")), stored);
}

TEST(OfflineSyncService, UnreadableQueueEndsEveryPassInErrorAndIsLeftAlone) {
    const char* const texts[] = {
        "not json",
        R"({"id": "1"})",
        R"([{"id": "1", "type": "note", "data": {}}])",  // no createdAt
        R"([{"id": "1", "type": "note", "data": [], "createdAt": "2024-03-01T10:00:00"}])",
    };
    for (const char* text : texts) {
        SyncFixture fixture;
        int replayed = 0;
        fixture.service->setReplayer(QStringLiteral("note"), [&](PendingOperation) -> QCoro::Task<> {
            ++replayed;
            co_return;
        });
        ASSERT_TRUE(fixture.preferences->setString(QStringLiteral("pending_operations"), QString::fromLatin1(text)));
        fixture.sync();
        fixture.sync();
        const std::vector<SyncStatus> twice{SyncStatus::syncing, SyncStatus::error, SyncStatus::syncing,
                                            SyncStatus::error};
        EXPECT_EQ(fixture.statuses, twice) << text;
        EXPECT_EQ(replayed, 0) << text;
        EXPECT_EQ(fixture.service->getPendingCount(), 0) << text;
        EXPECT_EQ(fixture.preferences->getString(QStringLiteral("pending_operations")), QString::fromLatin1(text));
    }
}

TEST(OfflineSyncService, ReplaysInQueueOrderRaisesRetriesAndDropsAfterThree) {
    SyncFixture fixture;
    std::vector<QString> calls;
    fixture.service->setReplayer(QStringLiteral("ok"), [&](PendingOperation op) -> QCoro::Task<> {
        calls.push_back(op.id);
        co_return;
    });
    fixture.service->setReplayer(QStringLiteral("fail"), [&](PendingOperation op) -> QCoro::Task<> {
        calls.push_back(op.id);
        co_await delay(10ms, fixture.timers);  // a request that takes a while, then fails
        throw std::runtime_error("HTTP 500");
    });
    Json unknown = queuedOperation("c", "unknown", 1);
    unknown["note"] = "kept as read";
    fixture.storeQueue(
        Json::array({queuedOperation("a", "ok"), queuedOperation("b", "fail"), unknown, queuedOperation("d", "fail", 2),
                     queuedOperation("e", "fail", 3), queuedOperation("f", "ok")}));

    fixture.sync();
    EXPECT_EQ(calls, (std::vector<QString>{"a", "b", "d", "e", "f"}));
    EXPECT_EQ(fixture.statuses, kPartialPass);
    ASSERT_EQ(fixture.storedQueue().size(), 3u);
    EXPECT_EQ(fixture.storedQueue()[0]["id"], "b");
    EXPECT_EQ(fixture.storedQueue()[0]["retryCount"], 1);
    EXPECT_EQ(fixture.storedQueue()[1], unknown) << "an operation without a replayer is not touched";
    EXPECT_EQ(fixture.storedQueue()[2]["id"], "d");
    EXPECT_EQ(fixture.storedQueue()[2]["retryCount"], 3);

    // Next pass: "d" has had its three retries and goes; "b" counts up.
    calls.clear();
    fixture.sync();
    EXPECT_EQ(calls, (std::vector<QString>{"b", "d"}));
    ASSERT_EQ(fixture.storedQueue().size(), 2u);
    EXPECT_EQ(fixture.storedQueue()[0]["retryCount"], 2);
    EXPECT_EQ(fixture.storedQueue()[1]["id"], "c");

    // Everything replayable succeeds: only the operation without a replayer is left.
    fixture.service->setReplayer(QStringLiteral("fail"), [&](PendingOperation) -> QCoro::Task<> { co_return; });
    fixture.service->setReplayer(QStringLiteral("unknown"), [&](PendingOperation) -> QCoro::Task<> { co_return; });
    fixture.statuses.clear();
    fixture.sync();
    EXPECT_EQ(fixture.statuses, kIdlePass);
    EXPECT_EQ(fixture.storedQueue(), Json::array());
}

TEST(OfflineSyncService, ReconnectionTriggersAPassOnlyOnChangeInTheForeground) {
    SyncFixture fixture;
    int replayed = 0;
    fixture.service->setReplayer(QStringLiteral("note"), [&](PendingOperation) -> QCoro::Task<> {
        ++replayed;
        co_return;
    });
    fixture.storeQueue(Json::array({queuedOperation("1", "note")}));
    fixture.connectivity->kinds = {ConnectionKind::none};

    fixture.service->initialize();  // the first sync finds no connection
    ASSERT_TRUE(runUntil([&] { return !fixture.service->isSyncing(); }));
    EXPECT_TRUE(fixture.statuses.empty());
    EXPECT_EQ(fixture.service->getPendingCount(), 1);

    fixture.connectivity->report({ConnectionKind::wifi});
    ASSERT_TRUE(runUntil([&] { return fixture.statuses.size() >= 2; }));
    EXPECT_EQ(fixture.statuses, kIdlePass);
    EXPECT_EQ(replayed, 1);
    EXPECT_EQ(fixture.service->getPendingCount(), 0);

    fixture.connectivity->report({ConnectionKind::wifi});  // the same report again
    fixture.foreground = false;
    fixture.connectivity->report({ConnectionKind::ethernet});  // in the background
    fixture.foreground = true;
    fixture.connectivity->report({ConnectionKind::none});
    EXPECT_EQ(fixture.statuses.size(), 2u);

    fixture.connectivity->report({ConnectionKind::ethernet});
    ASSERT_TRUE(runUntil([&] { return fixture.statuses.size() >= 4; }));
}

TEST(OfflineSyncService, PeriodicPassesRunInTheForegroundUntilDisposed) {
    SyncFixture fixture;
    fixture.service->initialize();
    ASSERT_TRUE(runUntil([&] { return fixture.statuses.size() >= 2; }));
    EXPECT_EQ(fixture.timers.nextDelay(), std::optional<Milliseconds>(300s));

    fixture.timers.advance(299s);
    EXPECT_EQ(fixture.statuses.size(), 2u);
    fixture.timers.advance(1s);
    ASSERT_TRUE(runUntil([&] { return fixture.statuses.size() >= 4; }));

    fixture.foreground = false;
    fixture.timers.advance(300s);
    EXPECT_EQ(fixture.statuses.size(), 4u);

    fixture.foreground = true;
    fixture.service->dispose();
    fixture.timers.advance(900s);
    fixture.connectivity->report({ConnectionKind::none});
    fixture.connectivity->report({ConnectionKind::wifi});
    fixture.sync();
    EXPECT_EQ(fixture.statuses.size(), 4u);
    EXPECT_EQ(fixture.timers.pendingCount(), 0);
}

TEST(OfflineSyncService, ForcedSyncDuringAPassDoesNothing) {
    SyncFixture fixture;
    int started = 0;
    fixture.service->setReplayer(QStringLiteral("slow"), [&](PendingOperation) -> QCoro::Task<> {
        ++started;
        co_await delay(1s, fixture.timers);
    });
    fixture.storeQueue(Json::array({queuedOperation("1", "slow")}));

    QCoro::Task<> first = fixture.service->manualSync();
    ASSERT_TRUE(fixture.service->isSyncing());
    fixture.sync();  // forced while the first pass waits on its request
    EXPECT_EQ(started, 1);
    EXPECT_EQ(fixture.statuses, std::vector<SyncStatus>{SyncStatus::syncing});

    runTask(std::move(first), {.fakeTimers = &fixture.timers});
    EXPECT_EQ(fixture.statuses, kIdlePass);
    EXPECT_EQ(fixture.service->getPendingCount(), 0);
}

TEST(OfflineSyncService, OperationsAddedDuringAPassAreKeptBehindIt) {
    SyncFixture fixture;
    fixture.service->setReplayer(QStringLiteral("slow"),
                                 [&](PendingOperation) -> QCoro::Task<> { co_await delay(1s, fixture.timers); });
    fixture.storeQueue(Json::array({queuedOperation("1", "slow"), queuedOperation("2", "note")}));

    QCoro::Task<> pass = fixture.service->manualSync();
    // Another copy of the program queues an operation while the replay is under way.
    PreferenceStore other(fixture.dir.path());
    const Json withNew =
        Json::array({queuedOperation("1", "slow"), queuedOperation("2", "note"), queuedOperation("3", "note")});
    ASSERT_TRUE(other.setString(QStringLiteral("pending_operations"), QString::fromUtf8(writeJson(withNew))));

    runTask(std::move(pass), {.fakeTimers = &fixture.timers});
    ASSERT_EQ(fixture.storedQueue().size(), 2u);
    EXPECT_EQ(fixture.storedQueue()[0]["id"], "2");
    EXPECT_EQ(fixture.storedQueue()[1]["id"], "3");
    EXPECT_EQ(fixture.statuses, kPartialPass);
}

TEST(OfflineSyncService, OfflineOrUnknownConnectionRunsNoPass) {
    SyncFixture fixture;
    fixture.connectivity->kinds = {};
    fixture.sync();
    fixture.connectivity->kinds = {ConnectionKind::none, ConnectionKind::wifi};
    fixture.sync();
    fixture.connectivity->kinds = {ConnectionKind::wifi};
    fixture.connectivity->fails = true;
    fixture.sync();
    EXPECT_TRUE(fixture.statuses.empty());
}

}  // namespace
}  // namespace calvora
