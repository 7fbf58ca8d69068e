#include "core/uploads/secure_storage_service.h"

#include "core/network/backend_client_hooks.h"

#include <utility>

namespace calvora {

namespace {

std::shared_ptr<SecureStorage>& secureStorageSlot() {
    static std::shared_ptr<SecureStorage> storage;
    return storage;
}

}  // namespace

std::shared_ptr<SecureStorage> SecureStorageService::instance() {
    std::shared_ptr<SecureStorage>& slot = secureStorageSlot();
    if (!slot) {
        slot = std::shared_ptr<SecureStorage>(SecureStorage::createWithKeychain());
    }
    return slot;
}

void SecureStorageService::setInstance(std::shared_ptr<SecureStorage> storage) {
    secureStorageSlot() = std::move(storage);
}

void SecureStorageService::connectBackendClient() {
    BackendClientHooks::instance().secureStorage = [] { return instance(); };
}

QCoro::Task<std::optional<QString>> SecureStorageService::read(QString key) {
    const std::shared_ptr<SecureStorage> storage = instance();
    QCoro::Task<std::optional<QString>> reading = storage->read(key);
    std::optional<QString> value = co_await reading;
    co_return value;
}

QCoro::Task<SecureWriteResult> SecureStorageService::write(QString key, QString value) {
    const std::shared_ptr<SecureStorage> storage = instance();
    QCoro::Task<SecureWriteResult> writing = storage->write(key, value);
    SecureWriteResult result = co_await writing;
    co_return result;
}

QCoro::Task<> SecureStorageService::remove(QString key) {
    const std::shared_ptr<SecureStorage> storage = instance();
    QCoro::Task<> removing = storage->remove(key);
    co_await removing;
}

QCoro::Task<bool> SecureStorageService::containsKey(QString key) {
    const std::shared_ptr<SecureStorage> storage = instance();
    QCoro::Task<bool> checking = storage->containsKey(key);
    const bool found = co_await checking;
    co_return found;
}

}  // namespace calvora
