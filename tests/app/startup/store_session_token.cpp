// Stores a session in the keyring of the current D-Bus session as the program keeps it
// ("auth_token" and "user_id" under the program's keyring service), so that an end-to-end
// test can start the program signed in. Reads CALVORA_TEST_SESSION_TOKEN and
// CALVORA_TEST_SESSION_USER_ID; exit code 0 when both were written to the keyring.

#include "core/async/run_task.h"
#include "core/storage/secure_storage.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString token = qEnvironmentVariable("CALVORA_TEST_SESSION_TOKEN");
    const QString userId = qEnvironmentVariable("CALVORA_TEST_SESSION_USER_ID");
    if (token.isEmpty() || userId.isEmpty()) {
        std::fprintf(stderr, "store_session_token: no session given\n");
        return 2;
    }
    try {
        const auto storage = calvora::SecureStorage::createWithKeychain();
        const bool tokenStored = calvora::runTask(storage->write(QStringLiteral("auth_token"), token)).ok;
        const bool userStored = calvora::runTask(storage->write(QStringLiteral("user_id"), userId)).ok;
        if (!tokenStored || !userStored || storage->isMemoryOnly()) {
            std::fprintf(stderr, "store_session_token: the keyring did not take the session\n");
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "store_session_token: %s\n", error.what());
        return 1;
    }
    return 0;
}
