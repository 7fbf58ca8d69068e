#include "data/models/crm/address_contact.h"

#include <QStringList>

namespace calvora {

namespace {

bool isFilled(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

}  // namespace

QString Address::displayAddress() const {
    if (isFilled(formattedAddress))
        return *formattedAddress;
    QStringList parts{addressLine1};
    if (isFilled(addressLine2))
        parts.append(*addressLine2);
    parts.append(city);
    if (isFilled(state))
        parts.append(*state);
    if (isFilled(zipCode))
        parts.append(*zipCode);
    if (isFilled(country) && *country != QLatin1String("US"))
        parts.append(*country);
    return parts.join(QStringLiteral(", "));
}

bool Contact::hasPhone() const {
    return isFilled(phone) || isFilled(cell) || isFilled(phone2);
}

bool Contact::hasEmail() const {
    return isFilled(email);
}

QString Contact::displayName() const {
    if (fullName)
        return *fullName;
    return (firstName + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
}

CALVORA_DEFINE_RECORD_FUNCTIONS(Address)
CALVORA_DEFINE_RECORD_FUNCTIONS(Contact)

}  // namespace calvora
