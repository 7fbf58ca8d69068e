#pragma once

#include "core/storage/secure_storage_provider.h"

namespace calvora {

// The keys the session keeps in the program's one credential store (secureStorageProvider),
// read also by the backend client's 401 handling and by the uploads.
struct SecureStorageService {
    static constexpr auto kAuthTokenKey = "auth_token";
    static constexpr auto kUserIdKey = "user_id";
};

}  // namespace calvora
