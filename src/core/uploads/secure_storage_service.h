#pragma once

#include "core/storage/secure_storage.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

// The program's one door to the credential store, shared by the whole process: the session
// ("auth_token", "user_id", "impersonation_admin_token", "impersonation_user_name"), the
// backend client's request step and the upload service all go through the same object, so
// they share its memory mirror and its switch to memory-only when no keyring answers.
//
// The store is the platform keyring under the service name "Calvora" (see SecureStorage for
// what each call does when the keyring fails), made on first use. Everything here runs on
// the UI thread.
class SecureStorageService {
public:
    SecureStorageService() = delete;

    static constexpr auto kAuthTokenKey = "auth_token";
    static constexpr auto kUserIdKey = "user_id";

    // The process-wide store; every call returns the same object.
    static std::shared_ptr<SecureStorage> instance();
    // Puts `storage` in place of the process-wide store, for start-up with other options
    // and for tests (a memory backend). Calls under way keep the store they started with.
    static void setInstance(std::shared_ptr<SecureStorage> storage);
    // Makes the backend client read the session token from this store (its hook for the
    // credential store). Start-up calls it before the backend client is first made; until
    // then the client would keep a keyring store of its own, with a mirror of its own.
    static void connectBackendClient();

    // The calls of the process-wide store.
    static QCoro::Task<std::optional<QString>> read(QString key);
    // A failure other than a missing keyring reaches the caller (the sign-in then fails).
    static QCoro::Task<SecureWriteResult> write(QString key, QString value);
    static QCoro::Task<> remove(QString key);
    static QCoro::Task<bool> containsKey(QString key);
};

}  // namespace calvora
