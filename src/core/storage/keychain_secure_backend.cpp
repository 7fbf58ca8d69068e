#include "core/storage/keychain_secure_backend.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>

#include <QCoro/QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>
#include <string>
#include <utility>

#include "core/json/json.h"
#include "core/storage/storage_log.h"

namespace calvora {

namespace {

constexpr auto kIndexKey = "keys";

// Bus names under which a keyring QtKeychain can use is served (or can be started).
const QStringList& keyringBusNames() {
    static const QStringList names{
        QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("org.kde.kwalletd6"),
        QStringLiteral("org.kde.kwalletd5"),
        QStringLiteral("org.kde.kwalletd"),
    };
    return names;
}

QString encodeKeyIndex(const QStringList& keys) {
    Json list = Json::array();
    for (const QString& key : keys) {
        list.push_back(key.toStdString());
    }
    return QString::fromStdString(list.dump());
}

std::optional<QStringList> decodeKeyIndex(const QString& text) {
    const Json list = Json::parse(text.toStdString(), nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        return std::nullopt;
    }
    QStringList keys;
    for (const Json& item : list) {
        if (!item.is_string()) {
            return std::nullopt;
        }
        keys.append(QString::fromStdString(item.get_ref<const std::string&>()));
    }
    return keys;
}

}  // namespace

SecureBackendStatus classifyKeychainError(int code, const QString& message) {
    switch (static_cast<QKeychain::Error>(code)) {
        case QKeychain::NoError:
            return SecureBackendStatus::Ok;
        case QKeychain::EntryNotFound:
            return SecureBackendStatus::NotFound;
        case QKeychain::AccessDeniedByUser:
        case QKeychain::AccessDenied:
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
            return SecureBackendStatus::Unavailable;
        case QKeychain::CouldNotDeleteEntry:
        case QKeychain::OtherError:
            break;
    }
    // The Secret Service library reports bus failures (no bus, no keyring service, no
    // default collection) as "other" errors; their texts name the bus or the service.
    static const QStringList busMarkers{
        QStringLiteral("D-Bus"),
        QStringLiteral("DBus"),
        QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("Could not connect"),
    };
    for (const QString& marker : busMarkers) {
        if (message.contains(marker, Qt::CaseInsensitive)) {
            return SecureBackendStatus::Unavailable;
        }
    }
    return SecureBackendStatus::Failed;
}

bool KeychainSecureBackend::CallGate::Awaiter::await_ready() noexcept {
    if (gate->m_busy) {
        return false;
    }
    gate->m_busy = true;
    return true;
}

void KeychainSecureBackend::CallGate::Awaiter::await_suspend(std::coroutine_handle<> waiting) {
    gate->m_waiting.push_back(waiting);
}

void KeychainSecureBackend::CallGate::release() {
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    // The gate stays taken: it passes straight to the next caller, resumed from the event
    // loop rather than from inside the coroutine that is finishing.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    QMetaObject::invokeMethod(
        &m_context, [next] { next.resume(); }, Qt::QueuedConnection);
}

KeychainSecureBackend::KeychainSecureBackend(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_indexService(m_service + QStringLiteral(".index")), m_timeout(timeout) {
}

KeychainSecureBackend::~KeychainSecureBackend() = default;

QCoro::Task<KeychainSecureBackend::JobOutcome> KeychainSecureBackend::checkReachable() {
    if (m_reachable) {
        co_return *m_reachable ? JobOutcome{} : JobOutcome{SecureBackendStatus::Unavailable, {}, m_unreachableReason};
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_reachable = false;
        m_unreachableReason = QStringLiteral("no D-Bus session bus");
        co_return JobOutcome{SecureBackendStatus::Unavailable, {}, m_unreachableReason};
    }
    // A keyring counts when its bus name is taken now or can be started on demand.
    for (const auto* method : {"ListNames", "ListActivatableNames"}) {
        const QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method));
        const QDBusPendingCall call = bus.asyncCall(message, static_cast<int>(m_timeout.count()));
        auto watcher = std::make_unique<QDBusPendingCallWatcher>(call);
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
        const QDBusReply<QStringList> reply = *watcher;
        if (!reply.isValid()) {
            continue;
        }
        for (const QString& name : keyringBusNames()) {
            if (reply.value().contains(name)) {
                m_reachable = true;
                co_return JobOutcome{};
            }
        }
    }
    m_reachable = false;
    m_unreachableReason = QStringLiteral("no keyring service on the session bus");
    co_return JobOutcome{SecureBackendStatus::Unavailable, {}, m_unreachableReason};
}

QCoro::Task<KeychainSecureBackend::JobOutcome> KeychainSecureBackend::runJob(JobKind kind, QString service, QString key,
                                                                             QString value) {
    QKeychain::Job* job = nullptr;
    switch (kind) {
        case JobKind::Read:
            job = new QKeychain::ReadPasswordJob(service);
            break;
        case JobKind::Write: {
            auto* writeJob = new QKeychain::WritePasswordJob(service);
            writeJob->setTextData(value);
            job = writeJob;
            break;
        }
        case JobKind::Delete:
            job = new QKeychain::DeletePasswordJob(service);
            break;
    }
    // Never let the library keep a secret in a plain settings file.
    job->setInsecureFallback(false);
    job->setAutoDelete(false);
    job->setKey(key);
    job->start();

    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, m_timeout);
    if (!finished) {
        // The library still owns the running call; the job deletes itself when it ends.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        m_reachable = false;
        m_unreachableReason = QStringLiteral("the keyring did not answer within %1 ms").arg(m_timeout.count());
        co_return JobOutcome{SecureBackendStatus::Unavailable, {}, m_unreachableReason};
    }

    JobOutcome outcome;
    outcome.status = classifyKeychainError(job->error(), job->errorString());
    if (kind == JobKind::Delete && outcome.status == SecureBackendStatus::NotFound) {
        outcome.status = SecureBackendStatus::Ok;
    }
    if (outcome.status == SecureBackendStatus::Ok) {
        if (kind == JobKind::Read) {
            outcome.value = static_cast<QKeychain::ReadPasswordJob*>(job)->textData();
        }
    } else {
        outcome.error = job->errorString();
    }
    job->deleteLater();
    co_return outcome;
}

QCoro::Task<KeychainSecureBackend::JobOutcome> KeychainSecureBackend::loadIndex() {
    if (m_index) {
        co_return JobOutcome{};
    }
    const JobOutcome outcome = co_await runJob(JobKind::Read, m_indexService, QString::fromLatin1(kIndexKey));
    if (outcome.status == SecureBackendStatus::NotFound) {
        m_index = QStringList();
        co_return JobOutcome{};
    }
    if (outcome.status != SecureBackendStatus::Ok) {
        co_return outcome;
    }
    m_index = decodeKeyIndex(outcome.value);
    if (!m_index) {
        logStorageWarning(QStringLiteral("The credential key index is damaged; it starts again empty"));
        m_index = QStringList();
    }
    co_return JobOutcome{};
}

QCoro::Task<void> KeychainSecureBackend::saveIndex() {
    const JobOutcome outcome =
        co_await runJob(JobKind::Write, m_indexService, QString::fromLatin1(kIndexKey), encodeKeyIndex(*m_index));
    if (outcome.status != SecureBackendStatus::Ok) {
        logStorageWarning(QStringLiteral("The credential key index was not saved: %1").arg(outcome.error));
    }
}

QCoro::Task<SecureBackendResult> KeychainSecureBackend::read(QString key) {
    co_await m_gate.acquire();
    const GateHold hold{&m_gate};
    const JobOutcome reachable = co_await checkReachable();
    if (reachable.status != SecureBackendStatus::Ok) {
        co_return SecureBackendResult{reachable.status, {}, reachable.error};
    }
    const JobOutcome outcome = co_await runJob(JobKind::Read, m_service, key);
    co_return SecureBackendResult{outcome.status, outcome.value, outcome.error};
}

QCoro::Task<SecureBackendResult> KeychainSecureBackend::write(QString key, QString value) {
    co_await m_gate.acquire();
    const GateHold hold{&m_gate};
    const JobOutcome reachable = co_await checkReachable();
    if (reachable.status != SecureBackendStatus::Ok) {
        co_return SecureBackendResult{reachable.status, {}, reachable.error};
    }
    const JobOutcome outcome = co_await runJob(JobKind::Write, m_service, key, value);
    if (outcome.status != SecureBackendStatus::Ok) {
        co_return SecureBackendResult{outcome.status, {}, outcome.error};
    }
    const JobOutcome index = co_await loadIndex();
    if (index.status == SecureBackendStatus::Ok && !m_index->contains(key)) {
        m_index->append(key);
        co_await saveIndex();
    }
    co_return SecureBackendResult{};
}

QCoro::Task<SecureBackendResult> KeychainSecureBackend::remove(QString key) {
    co_await m_gate.acquire();
    const GateHold hold{&m_gate};
    const JobOutcome reachable = co_await checkReachable();
    if (reachable.status != SecureBackendStatus::Ok) {
        co_return SecureBackendResult{reachable.status, {}, reachable.error};
    }
    const JobOutcome outcome = co_await runJob(JobKind::Delete, m_service, key);
    if (outcome.status != SecureBackendStatus::Ok) {
        co_return SecureBackendResult{outcome.status, {}, outcome.error};
    }
    const JobOutcome index = co_await loadIndex();
    if (index.status == SecureBackendStatus::Ok && m_index->removeAll(key) > 0) {
        co_await saveIndex();
    }
    co_return SecureBackendResult{};
}

QCoro::Task<SecureStorageBackend::KeyList> KeychainSecureBackend::keys() {
    co_await m_gate.acquire();
    const GateHold hold{&m_gate};
    const JobOutcome reachable = co_await checkReachable();
    if (reachable.status != SecureBackendStatus::Ok) {
        co_return KeyList{reachable.status, {}, reachable.error};
    }
    const JobOutcome index = co_await loadIndex();
    if (index.status != SecureBackendStatus::Ok) {
        co_return KeyList{index.status, {}, index.error};
    }
    co_return KeyList{SecureBackendStatus::Ok, *m_index, {}};
}

}  // namespace calvora
