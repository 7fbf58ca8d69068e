#include "data/models/company/auth_user.h"

namespace calvora {

UserType userTypeFromString(const Json& value) {
    if (value.is_null())
        return UserType::fabricator;
    const QString text = idFromJson(value);
    if (text == QLatin1String("professional"))
        return UserType::professional;
    if (text == QLatin1String("homeowner") || text == QLatin1String("client"))
        return UserType::homeowner;
    return UserType::fabricator;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(AuthUser)
CALVORA_DEFINE_RECORD_FUNCTIONS(AuthResponse)

}  // namespace calvora
