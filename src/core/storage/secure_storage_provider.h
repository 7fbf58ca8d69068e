#pragma once

#include "core/state/providers.h"
#include "core/storage/secure_storage.h"

#include <memory>

namespace calvora {

// The program's one credential store: the session ("auth_token", "user_id", the
// impersonation keys), the backend client's 401 handling and the uploads all go through
// this object, so they share its memory mirror and its switch to memory-only when no
// keyring answers. The platform keyring under the service name "Calvora", made on first
// use; tests override it with a memory store.
inline const Provider<std::shared_ptr<SecureStorage>> secureStorageProvider{
    "secureStorageProvider", [](Ref) { return std::shared_ptr<SecureStorage>(SecureStorage::createWithKeychain()); }};

}  // namespace calvora
