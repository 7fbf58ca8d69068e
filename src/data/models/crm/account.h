#pragma once

// A business account that groups clients with its commercial terms, and the company's
// account types. Plain values with hand-written readers (and, for Account, a writer that
// sends only what the account forms set).
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

// Null, and the empty text, give none; text stays; any other value gives its text form.
std::optional<QString> parseNullableAccountId(const Json& value);

struct Account {
    QString id;
    QString name;
    std::optional<QString> type;    // the slug of the account's type
    std::optional<QString> status;  // "active" or "inactive"
    std::optional<QString> email;
    std::optional<QString> locale;
    std::optional<QString> phone;
    std::optional<QString> cell;
    std::optional<QString> fax;
    std::optional<QString> website;
    std::optional<QString> taxId;
    SharedJson fiscalProfile;
    std::optional<QString> notes;
    std::optional<QString> avatarUrl;
    qint64 clientsCount = 0;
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
    bool poRequired = false;
    bool taxExempt = false;
    std::optional<bool> surchargeOverride;
    std::optional<QString> defaultTaxRateId;
    std::optional<double> discountPercentage;
    std::optional<QString> paymentTerms;
    std::optional<QString> defaultPriceListId;
    bool lockPriceList = false;  // pricing uses the default price list for its clients
    std::optional<QString> defaultProjectManagerId;
    std::optional<double> creditLimit;
    bool creditLimitEnabled = false;
    std::optional<QString> creditLimitNotes;
    bool defaultCommissionEnabled = false;
    std::optional<QString> defaultCommissionType;      // a CommissionType JSON text
    std::optional<QString> defaultCommissionRateType;  // a CommissionRateType JSON text
    std::optional<double> defaultCommissionPercentage;
    std::optional<double> defaultCommissionFixedAmount;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static Account fromJson(const Json& json);
    // The account form's body: "name", the set optional texts and figures, and the terms
    // that are always sent; never "id", "clients_count" or the two times.
    Json toJson() const;
};

struct AccountTypeItem {
    std::optional<QString> id;
    QString slug;
    QString name;
    bool isBuiltin = false;
    bool isActive = true;

    static AccountTypeItem fromJson(const Json& json);
};

}  // namespace calvora
