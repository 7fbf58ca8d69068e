#include "core/storage/key_value_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>

#include "core/storage/storage_test_support.h"

namespace calvora {
namespace {

using namespace std::chrono_literals;

// Runs `work` on a connection of its own to the store file, outside KeyValueStore.
template <typename Work>
void withRawKvConnection(const QString& path, Work work) {
    const QString name = QStringLiteral("kv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class FakeKvClock {
public:
    QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    KeyValueStore::Clock clock() {
        return [this] { return now; };
    }
};

TEST(KeyValueStoreTest, StoresJsonValuesPerBox) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KeyValueStore store;
    ASSERT_TRUE(store.open(QStringLiteral("cache"), dir.path())) << store.lastError().toStdString();
    EXPECT_EQ(QFileInfo(store.filePath()).fileName(), QStringLiteral("cache.sqlite"));

    KeyValueBox pieces = store.box(QStringLiteral("pieces_cache"));
    KeyValueBox search = store.box(QStringLiteral("search_results_cache"));
    const Json piece = Json::parse(
        R"({"data": {"id": "p2", "width": 2.0, "qty": 3, "name": "Mármore \"Branco\"", "tags": [], "n": null},
            "cachedAt": "2025-03-01T10:00:00.000", "ttlMinutes": 1440})");
    ASSERT_TRUE(pieces.put(QStringLiteral("p2"), piece));
    ASSERT_TRUE(pieces.putAll({{QStringLiteral("p1"), Json("one")}, {QStringLiteral("p3"), Json(3)}}));
    ASSERT_TRUE(search.put(QStringLiteral("p1"), Json::array({1, 2})));

    const std::optional<Json> read = pieces.get(QStringLiteral("p2"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->dump(), piece.dump());  // key order and 2.0 vs 3 survive
    EXPECT_EQ(pieces.get(QStringLiteral("p1")), Json("one"));
    EXPECT_EQ(search.get(QStringLiteral("p1")), Json::array({1, 2}));
    EXPECT_EQ(pieces.keys(), QStringList({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
    EXPECT_EQ(pieces.size(), 3);

    ASSERT_TRUE(pieces.put(QStringLiteral("p1"), Json("replaced")));
    EXPECT_EQ(pieces.get(QStringLiteral("p1")), Json("replaced"));
    ASSERT_TRUE(pieces.remove(QStringLiteral("p1")));
    ASSERT_TRUE(pieces.remove(QStringLiteral("not-there")));
    EXPECT_EQ(pieces.get(QStringLiteral("p1")), std::nullopt);
    EXPECT_TRUE(pieces.lastError().isEmpty());

    ASSERT_TRUE(pieces.clear());
    EXPECT_EQ(pieces.size(), 0);
    EXPECT_EQ(search.size(), 1);  // another box is untouched
}

TEST(KeyValueStoreTest, EntriesOutliveTheirLifetimeOnlyUntilRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeKvClock time;
    KeyValueStore store(time.clock());
    ASSERT_TRUE(store.open(QStringLiteral("cache"), dir.path()));
    KeyValueBox box = store.box(QStringLiteral("pieces_cache"));

    ASSERT_TRUE(box.put(QStringLiteral("day"), Json(1), 24h));
    ASSERT_TRUE(box.put(QStringLiteral("forever"), Json(2)));
    ASSERT_TRUE(box.putAll({{QStringLiteral("a"), Json(3)}, {QStringLiteral("b"), Json(4)}}, 1h));

    time.now = time.now.addSecs(60 * 60);  // exactly at the end of the hour: still valid
    EXPECT_EQ(box.get(QStringLiteral("a")), Json(3));
    EXPECT_EQ(box.size(), 4);

    time.now = time.now.addMSecs(1);
    EXPECT_EQ(box.get(QStringLiteral("a")), std::nullopt);
    EXPECT_TRUE(box.lastError().isEmpty());
    EXPECT_EQ(box.keys(), QStringList({QStringLiteral("day"), QStringLiteral("forever")}));

    time.now = time.now.addSecs(23 * 60 * 60 - 60);  // 23 h 59 min after the put
    EXPECT_EQ(box.get(QStringLiteral("day")), Json(1));
    time.now = time.now.addSecs(61);  // 24 h and 1 s
    EXPECT_EQ(box.get(QStringLiteral("day")), std::nullopt);

    // The expired rows are gone from the file, not only hidden.
    int rows = -1;
    withRawKvConnection(store.filePath(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM entries")));
        ASSERT_TRUE(query.next());
        rows = query.value(0).toInt();
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(box.get(QStringLiteral("forever")), Json(2));

    EXPECT_FALSE(box.put(QStringLiteral("neg"), Json(1), -1ms));
    EXPECT_FALSE(box.lastError().isEmpty());
}

TEST(KeyValueStoreTest, ValuesPersistAcrossReopenAndExpiredOnesArePurgedAtOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeKvClock time;
    {
        KeyValueStore store(time.clock());
        ASSERT_TRUE(store.open(QStringLiteral("cache"), dir.path()));
        ASSERT_TRUE(
            store.put(QStringLiteral("cache_metadata"), QStringLiteral("lastSync"), Json("2025-03-01T09:00:00.000")));
        ASSERT_TRUE(store.put(QStringLiteral("pieces_cache"), QStringLiteral("old"), Json(1), 10min));
    }
    time.now = time.now.addSecs(11 * 60);
    KeyValueStore reopened(time.clock());
    ASSERT_TRUE(reopened.open(QStringLiteral("cache"), dir.path()));
    EXPECT_EQ(reopened.get(QStringLiteral("cache_metadata"), QStringLiteral("lastSync")),
              Json("2025-03-01T09:00:00.000"));
    EXPECT_EQ(reopened.purgeExpired(), 0);  // already done by open

    QString journalMode;
    withRawKvConnection(reopened.filePath(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode")));
        ASSERT_TRUE(query.next());
        journalMode = query.value(0).toString();
    });
    EXPECT_EQ(journalMode, QStringLiteral("wal"));
}

TEST(KeyValueStoreTest, TextThatIsNotJsonReadsAsAbsentWithAnErrorAndStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KeyValueStore store;
    ASSERT_TRUE(store.open(QStringLiteral("cache"), dir.path()));
    ASSERT_TRUE(store.put(QStringLiteral("pieces_cache"), QStringLiteral("good"), Json::object({{"a", 1}})));
    withRawKvConnection(store.filePath(), [](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "INSERT INTO entries (box, key, value) VALUES ('pieces_cache', 'bad', '{\"data\": {\"id\": ')")));
    });

    EXPECT_EQ(store.get(QStringLiteral("pieces_cache"), QStringLiteral("bad")), std::nullopt);
    EXPECT_TRUE(store.lastError().contains(QStringLiteral("not valid JSON")));
    EXPECT_EQ(store.keys(QStringLiteral("pieces_cache")), QStringList({QStringLiteral("bad"), QStringLiteral("good")}));
    EXPECT_EQ(store.get(QStringLiteral("pieces_cache"), QStringLiteral("good")), Json::object({{"a", 1}}));
    EXPECT_TRUE(store.lastError().isEmpty());
}

TEST(KeyValueStoreTest, BoxNamesAndKeysWithSqlMetacharactersStayHarmless) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KeyValueStore store;
    ASSERT_TRUE(store.open(QStringLiteral("cache"), dir.path()));
    ASSERT_TRUE(store.put(QStringLiteral("victim"), QStringLiteral("k"), Json("safe")));

    const QStringList hostile{
        QStringLiteral("x'; DROP TABLE entries; --"),
        QStringLiteral("\"); DELETE FROM entries; --"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("victim' --"),
        QStringLiteral("a\nb\0c"),
    };
    for (const QString& name : hostile) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(store.put(name, name, Json(name.toStdString()))) << store.lastError().toStdString();
        EXPECT_EQ(store.get(name, name), Json(name.toStdString()));
        EXPECT_EQ(store.keys(name), QStringList{name});
        EXPECT_EQ(store.get(name, QStringLiteral("k")), std::nullopt);
    }
    for (const QString& name : hostile) {
        ASSERT_TRUE(store.clear(name));
        ASSERT_TRUE(store.remove(QStringLiteral("victim"), name));
    }
    EXPECT_EQ(store.get(QStringLiteral("victim"), QStringLiteral("k")), Json("safe"));
    EXPECT_EQ(store.size(QStringLiteral("victim")), 1);

    EXPECT_FALSE(store.put(QString(), QStringLiteral("k"), Json(1)));
    EXPECT_FALSE(store.lastError().isEmpty());
}

TEST(KeyValueStoreTest, StoreNamesThatAreNotPlainFileNamesAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inner = QDir(dir.path()).filePath(QStringLiteral("inner"));
    for (const QString& name : {QStringLiteral("../escaped"), QStringLiteral("a/b"), QStringLiteral(""),
                                QStringLiteral(".hidden"), QStringLiteral("x;y")}) {
        SCOPED_TRACE(name.toStdString());
        KeyValueStore store;
        EXPECT_FALSE(store.open(name, inner));
        EXPECT_FALSE(store.isOpen());
        EXPECT_FALSE(store.lastError().isEmpty());
        EXPECT_EQ(store.get(QStringLiteral("box"), QStringLiteral("k")), std::nullopt);
        EXPECT_FALSE(store.lastError().isEmpty());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(KeyValueStoreTest, BatchWithAnUnstorableValueWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KeyValueStore store;
    ASSERT_TRUE(store.open(QStringLiteral("cache"), dir.path()));
    KeyValueBox box = store.box(QStringLiteral("pieces_cache"));
    ASSERT_TRUE(box.put(QStringLiteral("p1"), Json("before")));

    EXPECT_FALSE(box.putAll(
        {{QStringLiteral("p1"), Json("after")}, {QStringLiteral("p2"), Json(std::string("bad \xff utf-8"))}}));
    EXPECT_FALSE(box.lastError().isEmpty());
    EXPECT_EQ(box.get(QStringLiteral("p1")), Json("before"));
    EXPECT_EQ(box.keys(), QStringList{QStringLiteral("p1")});
}

TEST(KeyValueStoreTest, FileOfANewerFormatOrNotADatabaseIsRefusedAndKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(QStringLiteral("newer"), dir.path()));
        withRawKvConnection(store.filePath(), [](QSqlDatabase& db) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version=99")));
        });
    }
    KeyValueStore newer;
    EXPECT_FALSE(newer.open(QStringLiteral("newer"), dir.path()));
    EXPECT_TRUE(newer.lastError().contains(QStringLiteral("newer version")));

    const QString garbagePath = QDir(dir.path()).filePath(QStringLiteral("garbage.sqlite"));
    {
        QFile garbage(garbagePath);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(8192, 'z'));
    }
    KeyValueStore broken;
    EXPECT_FALSE(broken.open(QStringLiteral("garbage"), dir.path()));
    EXPECT_FALSE(broken.lastError().isEmpty());
    EXPECT_EQ(QFileInfo(garbagePath).size(), 8192);
}

TEST(KeyValueStoreTest, ProcessKilledMidTransactionLeavesTheLastCommittedState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(storage_test::kKvCrashDirVariable), dir.path());

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(storage_test::childProgram(),
                storage_test::childTestArguments(QStringLiteral("KeyValueStoreCrashChild.WritesUntilKilled")));
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    while (!output.contains(storage_test::kKvCrashMarker) && child.state() == QProcess::Running) {
        child.waitForReadyRead(15000);
        output += child.readAll();
    }
    ASSERT_TRUE(output.contains(storage_test::kKvCrashMarker)) << output.toStdString();

    const QString walPath = QDir(dir.path()).filePath(QStringLiteral("cache.sqlite-wal"));
    EXPECT_GT(QFileInfo(walPath).size(), 1'000'000);  // the uncommitted pages did reach the disk
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    KeyValueStore store;
    ASSERT_TRUE(store.open(QStringLiteral("cache"), dir.path())) << store.lastError().toStdString();
    EXPECT_EQ(store.get(QStringLiteral("pieces_cache"), QStringLiteral("p1")), Json("committed"));
    EXPECT_EQ(store.size(QStringLiteral("pieces_cache")), 1);
    QString integrity;
    withRawKvConnection(store.filePath(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA integrity_check")));
        ASSERT_TRUE(query.next());
        integrity = query.value(0).toString();
    });
    EXPECT_EQ(integrity, QStringLiteral("ok"));
    ASSERT_TRUE(store.put(QStringLiteral("pieces_cache"), QStringLiteral("p1"), Json("after")));
    EXPECT_EQ(store.get(QStringLiteral("pieces_cache"), QStringLiteral("p1")), Json("after"));
}

}  // namespace
}  // namespace calvora
