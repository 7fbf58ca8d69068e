#include "core/uploads/secure_storage_service.h"

#include "core/async/run_task.h"
#include "core/network/backend_client_hooks.h"
#include "core/network/backend_http_client.h"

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

struct InstanceReset {
    ~InstanceReset() {
        SecureStorageService::setInstance(nullptr);
        BackendClientHooks::instance().secureStorage = {};
    }
};

TEST(SecureStorageService, OneStoreServesTheWholeProcess) {
    InstanceReset reset;
    SecureStorageService::setInstance(std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>()));
    const std::shared_ptr<SecureStorage> first = SecureStorageService::instance();
    EXPECT_EQ(SecureStorageService::instance(), first);

    ASSERT_TRUE(runTask(SecureStorageService::write(QStringLiteral("auth_token"), QStringLiteral("t1"))));
    EXPECT_EQ(runTask(first->read(QStringLiteral("auth_token"))), QStringLiteral("t1"));
    EXPECT_TRUE(runTask(SecureStorageService::containsKey(QStringLiteral("auth_token"))));
    runTask(SecureStorageService::remove(QStringLiteral("auth_token")));
    EXPECT_EQ(runTask(SecureStorageService::read(QStringLiteral("auth_token"))), std::nullopt);

    // The backend client reads the session from the same object once connected.
    SecureStorageService::connectBackendClient();
    EXPECT_EQ(backendSecureStorage(), first);
}

TEST(SecureStorageService, AfterTheKeyringFailsTheSessionLivesInMemoryUntilTheEnd) {
    InstanceReset reset;
    auto disk = std::make_shared<FlakyKeyring::Disk>();
    SecureStorageService::setInstance(std::make_shared<SecureStorage>(std::make_unique<FlakyKeyring>(disk)));

    ASSERT_TRUE(runTask(SecureStorageService::write(QStringLiteral("user_id"), QStringLiteral("u1"))));
    disk->gone = true;
    ASSERT_TRUE(runTask(SecureStorageService::write(QStringLiteral("auth_token"), QStringLiteral("t2"))));
    EXPECT_TRUE(SecureStorageService::instance()->isMemoryOnly());
    disk->gone = false;  // once memory-only, the store stays so for the run
    EXPECT_EQ(runTask(SecureStorageService::read(QStringLiteral("user_id"))), QStringLiteral("u1"));
    EXPECT_EQ(runTask(SecureStorageService::read(QStringLiteral("auth_token"))), QStringLiteral("t2"));

    // The next run sees what reached the keyring, nothing written after it failed.
    SecureStorageService::setInstance(std::make_shared<SecureStorage>(std::make_unique<FlakyKeyring>(disk)));
    EXPECT_EQ(runTask(SecureStorageService::read(QStringLiteral("user_id"))), QStringLiteral("u1"));
    EXPECT_EQ(runTask(SecureStorageService::read(QStringLiteral("auth_token"))), std::nullopt);
}

}  // namespace
}  // namespace calvora
