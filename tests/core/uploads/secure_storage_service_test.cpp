#include "core/uploads/secure_storage_service.h"

#include "core/async/run_task.h"
#include "core/state/providers.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace calvora {
namespace {

// A keyring whose entries outlive the store object (as across a restart) and that can
// stop answering, as a locked or missing keyring does.
class FlakyKeyring final : public SecureStorageBackend {
public:
    struct Disk {
        QMap<QString, QString> entries;
        bool gone = false;
    };
    explicit FlakyKeyring(std::shared_ptr<Disk> disk) : m_disk(std::move(disk)) {}

    QCoro::Task<SecureBackendResult> read(QString key) override {
        if (m_disk->gone) {
            co_return SecureBackendResult{SecureBackendStatus::Unavailable, {}, QStringLiteral("no keyring")};
        }
        if (!m_disk->entries.contains(key)) {
            co_return SecureBackendResult{SecureBackendStatus::NotFound, {}, {}};
        }
        co_return SecureBackendResult{SecureBackendStatus::Ok, m_disk->entries.value(key), {}};
    }
    QCoro::Task<SecureBackendResult> write(QString key, QString value) override {
        if (m_disk->gone) {
            co_return SecureBackendResult{SecureBackendStatus::Unavailable, {}, QStringLiteral("no keyring")};
        }
        m_disk->entries.insert(key, value);
        co_return SecureBackendResult{};
    }
    QCoro::Task<SecureBackendResult> remove(QString key) override {
        m_disk->entries.remove(key);
        co_return SecureBackendResult{};
    }
    QCoro::Task<KeyList> keys() override { co_return KeyList{SecureBackendStatus::Ok, m_disk->entries.keys(), {}}; }

private:
    std::shared_ptr<Disk> m_disk;
};

// One container, one credential store: the session's repository and the backend client's
// 401 handling share it (and so its memory mirror); another container has its own.
TEST(SecureStorageProvider, OneStorePerContainer) {
    const auto store = std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
    ProviderContainer container({.overrides = {secureStorageProvider.overrideWithValue(store)}});
    EXPECT_EQ(container.read(secureStorageProvider), store);
    EXPECT_EQ(container.read(secureStorageProvider), store);
    ASSERT_TRUE(
        runTask(container.read(secureStorageProvider)->write(QStringLiteral("auth_token"), QStringLiteral("t1"))));

    const auto other = std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
    ProviderContainer otherContainer({.overrides = {secureStorageProvider.overrideWithValue(other)}});
    EXPECT_EQ(runTask(otherContainer.read(secureStorageProvider)->read(QStringLiteral("auth_token"))), std::nullopt);
    EXPECT_EQ(runTask(store->read(QStringLiteral("auth_token"))), QStringLiteral("t1"));
}

TEST(SecureStorageProvider, AfterTheKeyringFailsTheSessionLivesInMemoryUntilTheEnd) {
    auto disk = std::make_shared<FlakyKeyring::Disk>();
    auto store = std::make_shared<SecureStorage>(std::make_unique<FlakyKeyring>(disk));

    ASSERT_TRUE(runTask(store->write(QStringLiteral("user_id"), QStringLiteral("u1"))));
    disk->gone = true;
    ASSERT_TRUE(runTask(store->write(QStringLiteral("auth_token"), QStringLiteral("t2"))));
    EXPECT_TRUE(store->isMemoryOnly());
    disk->gone = false;  // once memory-only, the store stays so for the run
    EXPECT_EQ(runTask(store->read(QStringLiteral("user_id"))), QStringLiteral("u1"));
    EXPECT_EQ(runTask(store->read(QStringLiteral("auth_token"))), QStringLiteral("t2"));

    // The next run sees what reached the keyring, nothing written after it failed.
    store = std::make_shared<SecureStorage>(std::make_unique<FlakyKeyring>(disk));
    EXPECT_EQ(runTask(store->read(QStringLiteral("user_id"))), QStringLiteral("u1"));
    EXPECT_EQ(runTask(store->read(QStringLiteral("auth_token"))), std::nullopt);
}

}  // namespace
}  // namespace calvora
