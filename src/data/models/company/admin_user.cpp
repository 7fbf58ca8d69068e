#include "data/models/company/admin_user.h"

#include "data/models/company/object_reader.h"
#include "data/models/company/record_rules.h"

namespace calvora {

AdminUser AdminUser::fromJson(const Json& json) {
    const ObjectReader in(json);
    AdminUser user;
    user.id = in.with("id", idFromJson);
    user.name = in.get<QString>("name", QString());
    user.email = in.get<QString>("email", QString());
    user.avatar = in.optional<QString>("avatar");
    user.companyName = in.optional<QString>("company_name");
    user.lastLoginAt = in.optional<QString>("last_login_at");
    user.createdAt = in.optional<QString>("created_at");
    return user;
}

AdminOnlineUser AdminOnlineUser::fromJson(const Json& json) {
    const ObjectReader in(json);
    AdminOnlineUser user;
    user.id = in.with("id", idOrEmptyFromJson);
    user.name = in.get<QString>("name", QString());
    user.email = in.get<QString>("email", QString());
    user.avatar = in.optional<QString>("avatar");
    user.currentScreen = in.optional<QString>("current_screen");
    user.companyName = in.optional<QString>("company_name");
    user.lastActiveAt = in.with("last_active_at", dateTimeFromTextForm);
    return user;
}

}  // namespace calvora
