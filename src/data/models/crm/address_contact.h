#pragma once

// A stored address of a client (or another owner) and a contact person of a client,
// account or supplier.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct Address {
    QString id;
    QString companyId;
    QString addressableType;  // the owner's kind, "client" for client addresses
    QString addressableId;
    QString type = QStringLiteral("primary");
    std::optional<QString> label;
    QString addressLine1;
    std::optional<QString> addressLine2;
    QString city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<QString> country;
    std::optional<QString> contactName;  // the person to ask for at this address
    std::optional<QString> contactPhone;
    std::optional<QString> contactEmail;
    bool isPrimary = false;
    bool isBilling = false;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> notes;
    std::optional<QString> accessInstructions;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<QString> formattedAddress;
    std::optional<QString> typeLabel;  // the server's display text for `type`

    CALVORA_RECORD_FUNCTIONS(Address);
    static constexpr std::string_view recordName = "Address";
    static constexpr auto fields() {
        using R = Address;
        return std::tuple{
            field("id", &R::id).required(),
            field("company_id", &R::companyId).required(),
            field("addressable_type", &R::addressableType).required(),
            field("addressable_id", &R::addressableId).required(),
            field("type", &R::type),
            field("label", &R::label),
            field("address_line_1", &R::addressLine1).required(),
            field("address_line_2", &R::addressLine2),
            field("city", &R::city).required(),
            field("state", &R::state),
            field("zip_code", &R::zipCode),
            field("country", &R::country),
            field("contact_name", &R::contactName),
            field("contact_phone", &R::contactPhone),
            field("contact_email", &R::contactEmail),
            field("is_primary", &R::isPrimary),
            field("is_billing", &R::isBilling),
            field("latitude", &R::latitude, parseDoubleOrNull),
            field("longitude", &R::longitude, parseDoubleOrNull),
            field("notes", &R::notes),
            field("access_instructions", &R::accessInstructions),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("formatted_address", &R::formattedAddress),
            field("type_label", &R::typeLabel),
        };
    }

    // A filled formatted address unchanged; otherwise line 1, the filled line 2, the city,
    // the filled state and postal code, and the filled country unless it is exactly "US",
    // joined with ", ".
    QString displayAddress() const;
};

struct Contact {
    QString id;
    std::optional<QString> clientId;
    std::optional<QString> accountId;
    std::optional<QString> supplierId;
    QString companyId;
    QString firstName;
    std::optional<QString> lastName;
    std::optional<QString> title;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> phone2;
    std::optional<QString> cell;
    QString contactType = QStringLiteral("primary");
    bool isPrimary = false;
    bool receiveQuotes = true;
    bool receiveInvoices = true;
    bool receiveUpdates = true;
    std::optional<QString> notes;
    std::optional<QString> externalId;
    std::optional<DateTime> importedAt;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<QString> fullName;          // the server's joined name
    std::optional<QString> contactTypeLabel;  // the server's display text for contactType

    CALVORA_RECORD_FUNCTIONS(Contact);
    static constexpr std::string_view recordName = "Contact";
    static constexpr auto fields() {
        using R = Contact;
        return std::tuple{
            field("id", &R::id).required(),
            field("client_id", &R::clientId),
            field("account_id", &R::accountId),
            field("supplier_id", &R::supplierId),
            field("company_id", &R::companyId).required(),
            field("first_name", &R::firstName).required(),
            field("last_name", &R::lastName),
            field("title", &R::title),
            field("email", &R::email),
            field("phone", &R::phone),
            field("phone2", &R::phone2),
            field("cell", &R::cell),
            field("contact_type", &R::contactType),
            field("is_primary", &R::isPrimary),
            field("receive_quotes", &R::receiveQuotes),
            field("receive_invoices", &R::receiveInvoices),
            field("receive_updates", &R::receiveUpdates),
            field("notes", &R::notes),
            field("external_id", &R::externalId),
            field("imported_at", &R::importedAt),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("full_name", &R::fullName),
            field("contact_type_label", &R::contactTypeLabel),
        };
    }

    bool hasPhone() const;  // phone, cell or phone2 filled
    bool hasEmail() const;
    // The server's full name when there is one (even empty), else first and last name
    // joined and trimmed.
    QString displayName() const;
};

}  // namespace calvora
