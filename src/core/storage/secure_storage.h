#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

// How a credential backend answered one call.
enum class SecureBackendStatus {
    Ok,
    NotFound,     // no entry under the key (only reads report it)
    Unavailable,  // no keyring answers: no session bus, no secret service, locked, timed out
    Failed,       // the keyring answered with another error
};

struct SecureBackendResult {
    SecureBackendStatus status = SecureBackendStatus::Ok;
    QString value;  // reads only
    QString error;  // never holds a stored value
};

// Where secrets are kept. The keychain backend talks to the platform keyring; the memory
// backend keeps them in this process only (tests, and sessions that must leave no trace).
class SecureStorageBackend {
public:
    virtual ~SecureStorageBackend() = default;
    virtual QCoro::Task<SecureBackendResult> read(QString key) = 0;
    virtual QCoro::Task<SecureBackendResult> write(QString key, QString value) = 0;
    // Deleting a key that is not there answers Ok.
    virtual QCoro::Task<SecureBackendResult> remove(QString key) = 0;
    // The keys that hold a value.
    struct KeyList {
        SecureBackendStatus status = SecureBackendStatus::Ok;
        QStringList keys;
        QString error;
    };
    virtual QCoro::Task<KeyList> keys() = 0;
};

class MemorySecureBackend final : public SecureStorageBackend {
public:
    QCoro::Task<SecureBackendResult> read(QString key) override;
    QCoro::Task<SecureBackendResult> write(QString key, QString value) override;
    QCoro::Task<SecureBackendResult> remove(QString key) override;
    QCoro::Task<KeyList> keys() override;

private:
    QMap<QString, QString> m_values;
};

// The outcome of a write that may fail towards the caller.
struct SecureWriteResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// The one door to the credential store (the session token and the user's identity live
// here). It keeps a memory mirror of what it read or wrote. When the keyring does not
// answer, it turns memory-only for the rest of the run, logs that once (without values)
// and never puts a secret anywhere else: values written from then on last until the
// program ends.
//
//   call         memory-only     keyring answers             no keyring          other error
//   read         memory value    keyring value (mirrored)    memory value        nothing
//   write        memory          memory, then keyring        memory              error to caller
//   remove       memory          memory, then keyring        memory              ignored
//   containsKey  memory          keyring's answer            memory              false
//   readAll      memory          every indexed keyring key   memory              memory
//   deleteAll    memory          memory, then every key      memory              ignored
class SecureStorage {
public:
    static constexpr auto kDefaultService = "Calvora";

    explicit SecureStorage(std::unique_ptr<SecureStorageBackend> backend);
    ~SecureStorage();
    SecureStorage(const SecureStorage&) = delete;
    SecureStorage& operator=(const SecureStorage&) = delete;

    // The platform keyring under `service` (see KeychainSecureBackend).
    static std::unique_ptr<SecureStorage> createWithKeychain(
        const QString& service = QString::fromLatin1(kDefaultService));

    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<SecureWriteResult> write(QString key, QString value);
    QCoro::Task<> remove(QString key);
    QCoro::Task<bool> containsKey(QString key);
    QCoro::Task<QMap<QString, QString>> readAll();
    QCoro::Task<> deleteAll();

    bool isMemoryOnly() const { return m_memoryOnly; }

private:
    void switchToMemoryOnly(const QString& reason);
    QMap<QString, QString> memoryCopy() const;

    std::unique_ptr<SecureStorageBackend> m_backend;
    QMap<QString, QString> m_memory;
    bool m_memoryOnly = false;
};

}  // namespace calvora
