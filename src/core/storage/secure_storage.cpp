#include "core/storage/secure_storage.h"

#include <utility>

#include "core/storage/keychain_secure_backend.h"
#include "core/storage/storage_log.h"

namespace calvora {

QCoro::Task<SecureBackendResult> MemorySecureBackend::read(QString key) {
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) {
        co_return SecureBackendResult{SecureBackendStatus::NotFound, {}, {}};
    }
    co_return SecureBackendResult{SecureBackendStatus::Ok, *it, {}};
}

QCoro::Task<SecureBackendResult> MemorySecureBackend::write(QString key, QString value) {
    m_values.insert(key, value);
    co_return SecureBackendResult{};
}

QCoro::Task<SecureBackendResult> MemorySecureBackend::remove(QString key) {
    m_values.remove(key);
    co_return SecureBackendResult{};
}

QCoro::Task<SecureStorageBackend::KeyList> MemorySecureBackend::keys() {
    co_return KeyList{SecureBackendStatus::Ok, m_values.keys(), {}};
}

SecureStorage::SecureStorage(std::unique_ptr<SecureStorageBackend> backend) : m_backend(std::move(backend)) {
    if (!m_backend) {
        m_memoryOnly = true;
    }
}

SecureStorage::~SecureStorage() = default;

std::unique_ptr<SecureStorage> SecureStorage::createWithKeychain(const QString& service) {
    return std::make_unique<SecureStorage>(std::make_unique<KeychainSecureBackend>(service));
}

void SecureStorage::switchToMemoryOnly(const QString& reason) {
    if (m_memoryOnly) {
        return;
    }
    m_memoryOnly = true;
    logStorageWarning(QStringLiteral("No keyring answers (%1); credentials are kept in memory only "
                                     "until the program ends and are not saved")
                          .arg(reason));
}

QCoro::Task<std::optional<QString>> SecureStorage::read(QString key) {
    if (m_memoryOnly) {
        co_return m_memory.contains(key) ? std::optional<QString>(m_memory.value(key)) : std::nullopt;
    }
    const SecureBackendResult result = co_await m_backend->read(key);
    switch (result.status) {
        case SecureBackendStatus::Ok:
            m_memory.insert(key, result.value);
            co_return result.value;
        case SecureBackendStatus::NotFound:
            // The mirror must not bring back an entry the keyring no longer has.
            m_memory.remove(key);
            co_return std::nullopt;
        case SecureBackendStatus::Unavailable:
            switchToMemoryOnly(result.error);
            co_return m_memory.contains(key) ? std::optional<QString>(m_memory.value(key)) : std::nullopt;
        case SecureBackendStatus::Failed:
            logStorageWarning(QStringLiteral("Reading the credential %1 failed: %2").arg(key, result.error));
            break;
    }
    co_return std::nullopt;
}

QCoro::Task<SecureWriteResult> SecureStorage::write(QString key, QString value) {
    m_memory.insert(key, value);
    if (m_memoryOnly) {
        co_return SecureWriteResult{};
    }
    const SecureBackendResult result = co_await m_backend->write(key, value);
    switch (result.status) {
        case SecureBackendStatus::Ok:
            break;
        case SecureBackendStatus::Unavailable:
            switchToMemoryOnly(result.error);
            break;
        case SecureBackendStatus::NotFound:
        case SecureBackendStatus::Failed:
            co_return SecureWriteResult{false, result.error};
    }
    co_return SecureWriteResult{};
}

QCoro::Task<> SecureStorage::remove(QString key) {
    m_memory.remove(key);
    if (m_memoryOnly) {
        co_return;
    }
    const SecureBackendResult result = co_await m_backend->remove(key);
    if (result.status == SecureBackendStatus::Unavailable) {
        switchToMemoryOnly(result.error);
    } else if (result.status == SecureBackendStatus::Failed) {
        logStorageWarning(QStringLiteral("Deleting the credential %1 failed: %2").arg(key, result.error));
    }
}

QCoro::Task<bool> SecureStorage::containsKey(QString key) {
    if (m_memoryOnly) {
        co_return m_memory.contains(key);
    }
    const SecureBackendResult result = co_await m_backend->read(key);
    switch (result.status) {
        case SecureBackendStatus::Ok:
            co_return true;
        case SecureBackendStatus::NotFound:
            co_return false;
        case SecureBackendStatus::Unavailable:
            switchToMemoryOnly(result.error);
            co_return m_memory.contains(key);
        case SecureBackendStatus::Failed:
            break;
    }
    co_return false;
}

QMap<QString, QString> SecureStorage::memoryCopy() const {
    // A copy on purpose: QCoro moves from a non-const lvalue given to co_return, which
    // would empty the mirror.
    return m_memory;
}

QCoro::Task<QMap<QString, QString>> SecureStorage::readAll() {
    if (m_memoryOnly) {
        co_return memoryCopy();
    }
    const SecureStorageBackend::KeyList list = co_await m_backend->keys();
    if (list.status == SecureBackendStatus::Unavailable) {
        switchToMemoryOnly(list.error);
        co_return memoryCopy();
    }
    if (list.status != SecureBackendStatus::Ok) {
        logStorageWarning(QStringLiteral("Listing the credentials failed: %1").arg(list.error));
        co_return memoryCopy();
    }
    QMap<QString, QString> values;
    for (const QString& key : list.keys) {
        const SecureBackendResult result = co_await m_backend->read(key);
        if (result.status == SecureBackendStatus::Ok) {
            m_memory.insert(key, result.value);
            values.insert(key, result.value);
        } else if (result.status == SecureBackendStatus::Unavailable) {
            switchToMemoryOnly(result.error);
            co_return memoryCopy();
        }
    }
    co_return values;
}

QCoro::Task<> SecureStorage::deleteAll() {
    QStringList keys = m_memory.keys();
    m_memory.clear();
    if (m_memoryOnly) {
        co_return;
    }
    const SecureStorageBackend::KeyList list = co_await m_backend->keys();
    if (list.status == SecureBackendStatus::Unavailable) {
        switchToMemoryOnly(list.error);
        co_return;
    }
    for (const QString& key : list.keys) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    for (const QString& key : std::as_const(keys)) {
        const SecureBackendResult result = co_await m_backend->remove(key);
        if (result.status == SecureBackendStatus::Unavailable) {
            switchToMemoryOnly(result.error);
            co_return;
        }
        if (result.status == SecureBackendStatus::Failed) {
            logStorageWarning(QStringLiteral("Deleting the credential %1 failed: %2").arg(key, result.error));
        }
    }
}

}  // namespace calvora
