#include "core/cache/local_cache_service.h"

#include "core/storage/key_value_store.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace calvora {

// A stand-in for the inventory piece: a record of the kit with a text id.
struct CachedTestPiece {
    QString id;
    QString name;
    double width = 0;

    static constexpr std::string_view recordName = "CachedTestPiece";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &CachedTestPiece::id).required(),
            field("name", &CachedTestPiece::name).required(),
            field("width", &CachedTestPiece::width),
        };
    }
};

namespace {

using namespace std::chrono_literals;

CachedTestPiece cachePiece(const char* id, const char* name, double width = 120) {
    return CachedTestPiece{QString::fromLatin1(id), QString::fromLatin1(name), width};
}

const QString kPieces = QString::fromLatin1(LocalCacheService::kPiecesBox);
const QString kSearch = QString::fromLatin1(LocalCacheService::kSearchResultsBox);

// One store file in a temporary directory and a clock the test moves.
struct CacheFixture {
    QTemporaryDir dir;
    DateTime now = DateTime::local(2024, 3, 1, 10, 0, 0);

    std::unique_ptr<LocalCacheService> makeService(std::shared_ptr<KeyValueStore> store = {}) {
        return std::make_unique<LocalCacheService>(LocalCacheService::Options{
            .store = std::move(store), .directory = dir.path(), .clock = [this] { return now; }});
    }
    std::shared_ptr<KeyValueStore> openStore() {
        auto store = std::make_shared<KeyValueStore>();
        EXPECT_TRUE(store->open(QString::fromLatin1(KeyValueStore::kDefaultName), dir.path()))
            << store->lastError().toStdString();
        return store;
    }
    QString storeFile() const { return QDir(dir.path()).filePath(QStringLiteral("calvora_store.sqlite")); }
    // Writes a value as raw text, past the store's own encoding.
    void putRawText(const QString& box, const QString& key, const QString& text) {
        const QString connection = QStringLiteral("cache-test-raw");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(storeFile());
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT OR REPLACE INTO entries (box, key, value) VALUES (?, ?, ?)"));
            query.addBindValue(box);
            query.addBindValue(key);
            query.addBindValue(text);
            ASSERT_TRUE(query.exec());
        }
        QSqlDatabase::removeDatabase(connection);
    }
};

TEST(LocalCacheService, PieceStaysValidForExactlyOneDayThenItsEntryIsRemoved) {
    struct Case {
        std::chrono::seconds age;
        bool found;
    };
    const Case cases[] = {
        {23h + 59min, true},
        {24h, true},  // at its lifetime an entry is still valid
        {24h + 1s, false},
    };
    for (const Case& c : cases) {
        CacheFixture fixture;
        auto store = fixture.openStore();
        auto cache = fixture.makeService(store);
        ASSERT_TRUE(cache->initialize());
        const DateTime cachedAt = fixture.now;
        ASSERT_TRUE(cache->cachePiece(cachePiece("p1", "Calacatta")));

        fixture.now = DateTime::fromMicrosecondsSinceEpochUtc(
                          cachedAt.microsecondsSinceEpoch() +
                          std::chrono::duration_cast<std::chrono::microseconds>(c.age).count())
                          .toLocal();
        const std::optional<CachedTestPiece> piece = cache->getCachedPiece<CachedTestPiece>(QStringLiteral("p1"));
        EXPECT_EQ(piece.has_value(), c.found) << c.age.count();
        EXPECT_EQ(store->keys(kPieces).contains(QStringLiteral("p1")), c.found) << c.age.count();
        if (piece) {
            EXPECT_EQ(*piece, cachePiece("p1", "Calacatta"));
        }
    }
}

TEST(LocalCacheService, EntriesKeepTheirDocumentedForm) {
    CacheFixture fixture;
    auto store = fixture.openStore();
    auto cache = fixture.makeService(store);
    ASSERT_TRUE(cache->cachePiece(cachePiece("p1", "Nero", 96.5)));  // initialises on first write

    const std::optional<Json> stored = store->get(kPieces, QStringLiteral("p1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["ttlMinutes"], 1440);
    EXPECT_EQ((*stored)["cachedAt"], "2024-03-01T10:00:00.000") << "local time, no zone suffix";
    EXPECT_EQ((*stored)["data"], Json::parse(R"({"id": "p1", "name": "Nero", "width": 96.5})"));
}

TEST(LocalCacheService, BatchWritesOneTimestampAndLeavesOtherPiecesAlone) {
    CacheFixture fixture;
    auto store = fixture.openStore();
    auto cache = fixture.makeService(store);
    ASSERT_TRUE(cache->initialize());
    ASSERT_TRUE(cache->cachePiece(cachePiece("old", "Kept")));

    fixture.now = DateTime::local(2024, 3, 1, 12, 0, 0);
    ASSERT_TRUE(cache->cachePieces(QList<CachedTestPiece>{cachePiece("c", "Third"), cachePiece("a", "First")}));
    ASSERT_TRUE(cache->cachePieces(QList<CachedTestPiece>{}));

    EXPECT_EQ((*store->get(kPieces, QStringLiteral("a")))["cachedAt"],
              (*store->get(kPieces, QStringLiteral("c")))["cachedAt"]);
    const QList<CachedTestPiece> all = cache->getAllCachedPieces<CachedTestPiece>();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, QStringLiteral("a"));  // key order
    EXPECT_EQ(all[1].id, QStringLiteral("c"));
    EXPECT_EQ(all[2].id, QStringLiteral("old"));

    // The first piece expires two hours before the batch does.
    fixture.now = DateTime::local(2024, 3, 2, 11, 0, 0);
    EXPECT_EQ(cache->getAllCachedPieces<CachedTestPiece>().size(), 2);
}

TEST(LocalCacheService, UnreadablePiecesAreSkippedAndKept) {
    CacheFixture fixture;
    auto store = fixture.openStore();
    auto cache = fixture.makeService(store);
    ASSERT_TRUE(cache->initialize());
    ASSERT_TRUE(cache->cachePiece(cachePiece("good", "Fine")));
    // Not JSON at all; an object that is no entry; an entry whose piece fails the reader.
    fixture.putRawText(kPieces, QStringLiteral("broken"), QStringLiteral("{\"data\": {\"id\""));
    ASSERT_TRUE(store->put(kPieces, QStringLiteral("no-entry"), Json::parse(R"({"data": {"id": "x"}})")));
    ASSERT_TRUE(cache->cachePieceJson(QStringLiteral("bad-piece"), Json::parse(R"({"id": "bad-piece"})")));

    const QList<CachedTestPiece> all = cache->getAllCachedPieces<CachedTestPiece>();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].id, QStringLiteral("good"));
    EXPECT_FALSE(cache->getCachedPiece<CachedTestPiece>(QStringLiteral("bad-piece")));
    EXPECT_EQ(store->keys(kPieces).size(), 4) << "unreadable entries stay in the box";
}

TEST(LocalCacheService, StartCleansExpiredPiecesAndExpiredOrCorruptSearchResults) {
    CacheFixture fixture;
    {
        auto store = fixture.openStore();
        auto cache = fixture.makeService(store);
        ASSERT_TRUE(cache->initialize());
        ASSERT_TRUE(cache->cachePiece(cachePiece("stale", "Old")));
        const Json fresh = cacheEntryToJson({Json::object(), DateTime::local(2024, 3, 2, 10, 0, 0), 60min});
        const Json expired = cacheEntryToJson({Json::object(), DateTime::local(2024, 3, 1, 9, 0, 0), 60min});
        ASSERT_TRUE(store->put(kSearch, QStringLiteral("fresh"), fresh));
        ASSERT_TRUE(store->put(kSearch, QStringLiteral("expired"), expired));
        ASSERT_TRUE(store->put(kSearch, QStringLiteral("shapeless"), Json("text")));
        fixture.putRawText(kSearch, QStringLiteral("garbled"), QStringLiteral("[1, 2"));
    }
    // The next start, a day and half an hour later.
    fixture.now = DateTime::local(2024, 3, 2, 10, 30, 0);
    auto store = fixture.openStore();
    ASSERT_TRUE(fixture.makeService(store)->initialize());
    EXPECT_TRUE(store->keys(kPieces).isEmpty());
    EXPECT_EQ(store->keys(kSearch), QStringList{QStringLiteral("fresh")});
}

TEST(LocalCacheService, GettersAnswerNothingBeforeInitialisation) {
    CacheFixture fixture;
    auto store = fixture.openStore();
    ASSERT_TRUE(fixture.makeService(store)->cachePiece(cachePiece("p1", "Stored")));
    ASSERT_TRUE(store->put(QString::fromLatin1(LocalCacheService::kMetadataBox), QStringLiteral("lastSync"),
                           Json("2024-02-29T18:45:00.000")));

    auto cache = fixture.makeService(store);
    EXPECT_FALSE(cache->getCachedPiece<CachedTestPiece>(QStringLiteral("p1")));
    EXPECT_TRUE(cache->getAllCachedPieces<CachedTestPiece>().isEmpty());
    EXPECT_FALSE(cache->getLastSyncTime());

    ASSERT_TRUE(cache->initialize());
    EXPECT_TRUE(cache->getCachedPiece<CachedTestPiece>(QStringLiteral("p1")));
    EXPECT_EQ(cache->getLastSyncTime(), DateTime::local(2024, 2, 29, 18, 45, 0));
}

TEST(LocalCacheService, StoreLockedByAnotherCopyRunsWithTheCacheSwitchedOff) {
    CacheFixture fixture;
    const QString lockerName = QStringLiteral("cache-test-locker");
    {
        // Another process in the middle of a write holds the file exclusively.
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockerName);
        locker.setDatabaseName(fixture.storeFile());
        ASSERT_TRUE(locker.open());
        QSqlQuery query(locker);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE other (x)")));
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO other VALUES (1)")));

        auto cache = fixture.makeService();
        EXPECT_TRUE(cache->initialize());
        EXPECT_TRUE(cache->isInitialized());
        EXPECT_FALSE(cache->isAvailable());
        EXPECT_TRUE(cache->cachePiece(cachePiece("p1", "Dropped")));
        EXPECT_FALSE(cache->getCachedPiece<CachedTestPiece>(QStringLiteral("p1")));
        EXPECT_TRUE(cache->getAllCachedPieces<CachedTestPiece>().isEmpty());
        query.exec(QStringLiteral("ROLLBACK"));
        locker.close();
    }
    QSqlDatabase::removeDatabase(lockerName);
}

TEST(LocalCacheService, OtherOpenFailuresReachTheCallerAndAreRetried) {
    CacheFixture fixture;
    const QString blocked = QDir(fixture.dir.path()).filePath(QStringLiteral("not-a-dir"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    LocalCacheService cache(LocalCacheService::Options{.directory = blocked + QStringLiteral("/inner")});
    EXPECT_FALSE(cache.initialize());
    EXPECT_FALSE(cache.lastError().isEmpty());
    EXPECT_FALSE(cache.isInitialized());
    EXPECT_FALSE(cache.cachePiece(cachePiece("p1", "Not stored")));

    ASSERT_TRUE(QFile::remove(blocked));
    EXPECT_TRUE(cache.initialize());
    EXPECT_TRUE(cache.cachePiece(cachePiece("p1", "Stored")));
    EXPECT_TRUE(cache.getCachedPiece<CachedTestPiece>(QStringLiteral("p1")));
}

TEST(LocalCacheService, LockContentionIsToldFromOtherFailures) {
    const std::pair<const char*, bool> cases[] = {
        {"Cannot use the store x: database is locked Unable to fetch row", true},
        {"FileSystemException: lock failed, OS Error: errno = 33", true},
        {"The process cannot access the file because it is being used by another process", true},
        {"another process has LOCKED A PORTION OF THE FILE", true},
        {"cannot acquire LockFile", true},
        {"Cannot create the store directory /x", false},
        {"The store was written by a newer version of the program", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LocalCacheService::isLockContention(QString::fromLatin1(text)), expected) << text;
    }
}

}  // namespace
}  // namespace calvora
