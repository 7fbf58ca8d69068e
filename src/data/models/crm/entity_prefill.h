#pragma once

// Values carried over to a new record's form: from a client, an account, a supplier or a
// team member, or proposed by the assistant. A form takes a prefilled value only for a
// field the record being edited does not supply.
#include "core/json/record.h"
#include "data/models/company/team_member.h"
#include "data/models/crm/account.h"
#include "data/models/crm/client.h"

#include <QString>

#include <optional>

namespace calvora {

struct EntityPrefillData {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> cell;
    std::optional<QString> whatsapp;
    std::optional<QString> website;
    std::optional<QString> taxId;
    SharedJson fiscalProfile;  // the source's own map, shared
    std::optional<QString> notes;
    std::optional<QString> address;
    std::optional<QString> addressLine2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<QString> country;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> placeId;
    std::optional<QString> formattedAddress;

    // The client's cell travels as the WhatsApp number; its tax id only with a non-empty
    // fiscal profile.
    static EntityPrefillData fromClient(const Client& client);
    static EntityPrefillData fromAccount(const Account& account);
    // The user's name, e-mail and phone; nothing without a user record.
    static EntityPrefillData fromTeamMember(const TeamMember& member);

    // The supplier's postal code goes into zipCode. A template until the supplier record
    // lands: any type with the supplier's fields (name, email, phone, whatsapp, website,
    // taxId, notes, address, city, state, postalCode, country) will do.
    template <class Supplier>
    static EntityPrefillData fromSupplier(const Supplier& supplier) {
        EntityPrefillData data;
        data.name = supplier.name;
        data.email = supplier.email;
        data.phone = supplier.phone;
        data.whatsapp = supplier.whatsapp;
        data.website = supplier.website;
        data.taxId = supplier.taxId;
        data.notes = supplier.notes;
        data.address = supplier.address;
        data.city = supplier.city;
        data.state = supplier.state;
        data.zipCode = supplier.postalCode;
        data.country = supplier.country;
        return data;
    }
};

// The values the assistant proposes for a new record ("navigate_and_prefill").
struct ConciergePrefill {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> notes;
    std::optional<QString> description;
    std::optional<QString> clientName;

    // Each key's value as its trimmed text form; absent, null or blank give none. The
    // entity kind plays no part in the values.
    static ConciergePrefill fromMetadata(const QString& entityKind, const Json& metadata);

    // Only the name, e-mail, phone and notes.
    EntityPrefillData toEntityPrefill() const;
};

}  // namespace calvora
