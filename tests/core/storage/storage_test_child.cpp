// The program the storage tests start as a separate process: a run killed in the middle
// of a write, or a run inside a keyring session of its own. Each test here is started
// by its parent test in core_storage_tests, which prepares the environment and checks
// what is left behind; run alone they fail for lack of that environment.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <cstdio>

#include "core/storage/key_value_store.h"
#include "core/storage/keychain_secure_backend.h"
#include "core/storage/secure_storage.h"
#include "core/storage/storage_test_support.h"

namespace calvora::storage_test {
namespace {

// The child: commits one value through the store, then fills a transaction until its
// pages spill into the write-ahead log, says so and waits to be killed.
TEST(KeyValueStoreCrashChild, WritesUntilKilled) {
    const QString dir = qEnvironmentVariable(kKvCrashDirVariable);
    ASSERT_FALSE(dir.isEmpty());
    KeyValueStore store;
    ASSERT_TRUE(store.open(QStringLiteral("cache"), dir));
    ASSERT_TRUE(store.put(QStringLiteral("pieces_cache"), QStringLiteral("p1"), Json("committed")));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash-child"));
    db.setDatabaseName(store.filePath());
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA cache_size=8")));
    ASSERT_TRUE(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(query.exec(
        QStringLiteral("UPDATE entries SET value = '\"uncommitted\"' WHERE box = 'pieces_cache' AND key = 'p1'")));
    ASSERT_TRUE(
        query.prepare(QStringLiteral("INSERT INTO entries (box, key, value) VALUES ('pieces_cache', :key, :value)")));
    const QString filler = QStringLiteral("\"%1\"").arg(QString(2000, QLatin1Char('x')));
    for (int i = 0; i < 2000; ++i) {
        query.bindValue(QStringLiteral(":key"), QStringLiteral("filler-%1").arg(i));
        query.bindValue(QStringLiteral(":value"), filler);
        ASSERT_TRUE(query.exec());
    }
    std::printf("%s\n", kKvCrashMarker);
    std::fflush(stdout);
    for (;;) {
        QThread::sleep(1);
    }
}

// The child: the real keyring library with no keyring reachable.
TEST(SecureStorageKeyringChild, FallsBackToMemory) {
    const QString secret = qEnvironmentVariable(kSecretVariable);
    ASSERT_FALSE(secret.isEmpty());
    LogCapture log;
    const auto storage = SecureStorage::createWithKeychain(QString::fromLatin1(kKeychainTestService));

    ASSERT_TRUE(QCoro::waitFor(storage->write(QStringLiteral("auth_token"), secret)).ok);
    EXPECT_TRUE(storage->isMemoryOnly());
    EXPECT_EQ(QCoro::waitFor(storage->read(QStringLiteral("auth_token"))), secret);
    EXPECT_TRUE(QCoro::waitFor(storage->containsKey(QStringLiteral("auth_token"))));
    ASSERT_TRUE(QCoro::waitFor(storage->write(QStringLiteral("user_id"), QStringLiteral("u-1"))).ok);
    EXPECT_EQ(QCoro::waitFor(storage->readAll()).size(), 2);
    QCoro::waitFor(storage->remove(QStringLiteral("user_id")));
    EXPECT_FALSE(QCoro::waitFor(storage->containsKey(QStringLiteral("user_id"))));

    EXPECT_EQ(log.count(QString::fromLatin1(kFallbackNotice)), 1);
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

// The child: the real keyring library against a throwaway unlocked keyring.
TEST(SecureStorageKeyringChild, UsesTheSessionKeyring) {
    const QString secret = qEnvironmentVariable(kSecretVariable);
    ASSERT_FALSE(secret.isEmpty());
    const QString service = QString::fromLatin1(kKeychainTestService);
    {
        const auto storage = SecureStorage::createWithKeychain(service);
        ASSERT_TRUE(QCoro::waitFor(storage->write(QStringLiteral("auth_token"), secret)).ok);
        ASSERT_TRUE(QCoro::waitFor(storage->write(QStringLiteral("user_id"), QStringLiteral("u-1"))).ok);
        EXPECT_FALSE(storage->isMemoryOnly());
        EXPECT_TRUE(QCoro::waitFor(storage->containsKey(QStringLiteral("user_id"))));
        EXPECT_FALSE(QCoro::waitFor(storage->containsKey(QStringLiteral("missing"))));
        QCoro::waitFor(storage->remove(QStringLiteral("user_id")));
        EXPECT_EQ(QCoro::waitFor(storage->read(QStringLiteral("user_id"))), std::nullopt);
    }
    {
        // A new instance has no mirror: what it reads comes from the keyring.
        const auto storage = SecureStorage::createWithKeychain(service);
        EXPECT_EQ(QCoro::waitFor(storage->read(QStringLiteral("auth_token"))), secret);
        const QMap<QString, QString> expected{{QStringLiteral("auth_token"), secret}};
        EXPECT_EQ(QCoro::waitFor(storage->readAll()), expected);
        QCoro::waitFor(storage->deleteAll());
        EXPECT_FALSE(storage->isMemoryOnly());
    }
    const auto storage = SecureStorage::createWithKeychain(service);
    EXPECT_TRUE(QCoro::waitFor(storage->readAll()).isEmpty());
    EXPECT_EQ(QCoro::waitFor(storage->read(QStringLiteral("auth_token"))), std::nullopt);
    EXPECT_FALSE(storage->isMemoryOnly());
}

// Takes every call to the keyring service's objects and never answers, like a keyring
// daemon that hangs.
class SilentKeyringService final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        message.setDelayedReply(true);
        ++calls;
        return true;
    }
    int calls = 0;
};

// The child: a keyring service that takes the calls and never answers.
TEST(SecureStorageKeyringChild, StuckKeyringTimesOut) {
    const QString secret = qEnvironmentVariable(kSecretVariable);
    ASSERT_FALSE(secret.isEmpty());
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    SilentKeyringService service;
    ASSERT_TRUE(
        bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), &service, QDBusConnection::SubPath));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.secrets")));

    LogCapture log;
    SecureStorage storage(std::make_unique<KeychainSecureBackend>(QString::fromLatin1(kKeychainTestService),
                                                                  std::chrono::milliseconds(300)));
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("auth_token"), secret)).ok);
    EXPECT_TRUE(storage.isMemoryOnly());
    EXPECT_GE(service.calls, 1);  // the keyring library did reach the silent service
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), secret);
    ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("user_id"), QStringLiteral("u-1"))).ok);
    EXPECT_EQ(QCoro::waitFor(storage.readAll()).size(), 2);
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(log.count(QString::fromLatin1(kFallbackNotice)), 1);
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

}  // namespace
}  // namespace calvora::storage_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
