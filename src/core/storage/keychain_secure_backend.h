#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <coroutine>
#include <deque>
#include <optional>

#include "core/storage/secure_storage.h"

namespace calvora {

// How one answer of the keyring library counts: `code` is a QKeychain::Error value.
// Missing, locked or refusing keyrings and D-Bus failures count as Unavailable.
SecureBackendStatus classifyKeychainError(int code, const QString& message);

// Secrets in the platform keyring through QtKeychain (Secret Service or KWallet over the
// session bus), under one service name; plain-text fallbacks of the library stay off.
//
// Before the first call it checks that a session bus and a keyring service exist, and
// every call is bounded by a time-out, so a missing or stuck keyring reports Unavailable
// instead of hanging. Calls run one after the other. The keyring cannot list entries, so
// the keys written through this backend are kept in an index entry of their own (service
// "<service>.index"), which holds key names only.
class KeychainSecureBackend final : public SecureStorageBackend {
public:
    explicit KeychainSecureBackend(QString service, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~KeychainSecureBackend() override;

    QCoro::Task<SecureBackendResult> read(QString key) override;
    QCoro::Task<SecureBackendResult> write(QString key, QString value) override;
    QCoro::Task<SecureBackendResult> remove(QString key) override;
    QCoro::Task<KeyList> keys() override;

private:
    // Lets one keyring call run at a time, so index updates cannot overtake each other.
    class CallGate {
    public:
        struct Awaiter {
            CallGate* gate;
            bool await_ready() noexcept;
            void await_suspend(std::coroutine_handle<> waiting);
            void await_resume() noexcept {}
        };
        Awaiter acquire() { return Awaiter{this}; }
        void release();

    private:
        bool m_busy = false;
        std::deque<std::coroutine_handle<>> m_waiting;
        QObject m_context;
    };
    struct GateHold {
        CallGate* gate;
        ~GateHold() { gate->release(); }
    };
    struct JobOutcome {
        SecureBackendStatus status = SecureBackendStatus::Ok;
        QString value;
        QString error;
    };
    enum class JobKind { Read, Write, Delete };

    QCoro::Task<JobOutcome> runJob(JobKind kind, QString service, QString key, QString value = {});
    QCoro::Task<JobOutcome> checkReachable();
    QCoro::Task<JobOutcome> loadIndex();
    QCoro::Task<void> saveIndex();

    QString m_service;
    QString m_indexService;
    std::chrono::milliseconds m_timeout;
    CallGate m_gate;
    std::optional<bool> m_reachable;
    QString m_unreachableReason;
    std::optional<QStringList> m_index;
};

}  // namespace calvora
