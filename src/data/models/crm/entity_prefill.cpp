#include "data/models/crm/entity_prefill.h"

namespace calvora {

EntityPrefillData EntityPrefillData::fromClient(const Client& client) {
    EntityPrefillData data;
    data.name = client.name;
    data.email = client.email;
    data.phone = client.phone;
    data.whatsapp = client.cell;
    const Json& profile = client.fiscalProfile.get();
    if (profile.is_object() && !profile.empty())
        data.taxId = client.taxId;
    data.fiscalProfile = client.fiscalProfile;
    data.notes = client.notes;
    data.address = client.address;
    data.addressLine2 = client.addressLine2;
    data.city = client.city;
    data.state = client.state;
    data.zipCode = client.zipCode;
    data.country = client.country;
    data.latitude = client.latitude;
    data.longitude = client.longitude;
    data.placeId = client.placeId;
    data.formattedAddress = client.formattedAddress;
    return data;
}

EntityPrefillData EntityPrefillData::fromAccount(const Account& account) {
    EntityPrefillData data;
    data.name = account.name;
    data.email = account.email;
    data.phone = account.phone;
    data.website = account.website;
    data.taxId = account.taxId;
    data.fiscalProfile = account.fiscalProfile;
    data.notes = account.notes;
    data.address = account.address;
    data.addressLine2 = account.addressLine2;
    data.city = account.city;
    data.state = account.state;
    data.zipCode = account.zipCode;
    data.country = account.country;
    data.latitude = account.latitude;
    data.longitude = account.longitude;
    data.placeId = account.placeId;
    data.formattedAddress = account.formattedAddress;
    return data;
}

EntityPrefillData EntityPrefillData::fromTeamMember(const TeamMember& member) {
    EntityPrefillData data;
    if (!member.user)
        return data;
    data.name = member.user->name;
    data.email = member.user->email;
    data.phone = member.user->phone;
    return data;
}

ConciergePrefill ConciergePrefill::fromMetadata(const QString& entityKind, const Json& metadata) {
    Q_UNUSED(entityKind);
    auto read = [&](const char* key) -> std::optional<QString> {
        if (!metadata.is_object())
            return std::nullopt;
        const auto it = metadata.find(key);
        if (it == metadata.end() || it->is_null())
            return std::nullopt;
        const QString text = idFromJson(*it).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return text;
    };
    ConciergePrefill prefill;
    prefill.name = read("name");
    prefill.email = read("email");
    prefill.phone = read("phone");
    prefill.notes = read("notes");
    prefill.description = read("description");
    prefill.clientName = read("client_name");
    return prefill;
}

EntityPrefillData ConciergePrefill::toEntityPrefill() const {
    EntityPrefillData data;
    data.name = name;
    data.email = email;
    data.phone = phone;
    data.notes = notes;
    return data;
}

}  // namespace calvora
