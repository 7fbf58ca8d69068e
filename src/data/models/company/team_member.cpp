#include "data/models/company/team_member.h"

#include "data/models/company/object_reader.h"

namespace calvora {

namespace {

QString locationUserId(const Json& value) {
    if (value.is_number_integer())
        return idFromJson(value);
    return ValueTraits<QString>::read(value);
}

}  // namespace

TeamMemberLocation TeamMemberLocation::fromJson(const Json& json) {
    const ObjectReader in(json);
    TeamMemberLocation location;
    location.id = in.optional<QString>("id");
    if (!in.has("user_id"))
        json_detail::throwMissing("user_id");
    location.userId = in.with("user_id", locationUserId);
    location.latitude = in.optional<double>("latitude");
    location.longitude = in.optional<double>("longitude");
    location.locatedAt = in.optional<DateTime>("located_at");
    if (const Json* user = in.find("user")) {
        const ObjectReader nested = ObjectReader::guarded("user", [&] { return ObjectReader(*user); });
        location.name = ObjectReader::guarded("user", [&] { return nested.optional<QString>("name"); });
        location.avatar = ObjectReader::guarded("user", [&] { return nested.optional<QString>("avatar"); });
    }
    location.source = in.optional<QString>("source");
    location.fallbackAddress = in.optional<QString>("fallback_address");
    in.check<double>("accuracy");
    in.check<double>("speed");
    in.check<double>("heading");
    in.check<bool>("is_sharing");
    return location;
}

bool TeamMemberLocation::isFromActivityCheckIn() const {
    return source && *source == QLatin1String("activity_checkin");
}

std::chrono::milliseconds TeamMemberLocation::timeSinceUpdate(const DateTime& now) const {
    if (!locatedAt)
        return std::chrono::hours(24 * 9999);
    return std::chrono::milliseconds(now.millisecondsSinceEpoch() - locatedAt->millisecondsSinceEpoch());
}

LocationStatus TeamMemberLocation::status(const DateTime& now) const {
    if (!locatedAt)
        return LocationStatus::unknown;
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(timeSinceUpdate(now)).count();
    if (minutes < 5)
        return LocationStatus::online;
    if (minutes >= 60)
        return LocationStatus::offline;
    return LocationStatus::idle;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(TeamMemberUser)
CALVORA_DEFINE_RECORD_FUNCTIONS(TeamMember)
CALVORA_DEFINE_RECORD_FUNCTIONS(TeamInvitation)
CALVORA_DEFINE_RECORD_FUNCTIONS(UserCompany)
CALVORA_DEFINE_RECORD_FUNCTIONS(InvitationResult)

}  // namespace calvora
