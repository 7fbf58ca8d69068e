#pragma once

// A Brazilian postal code's address as the screens take it from the postal-code lookup.
// The lookup's own record (core/geo CepAddress) and the CRM model's record of the same
// name cannot meet in one translation unit, so the screens use this one and the lookup
// is read into it where only the lookup's record is seen (postal_code_lookup.cpp).
#include <QString>

#include <QCoroTask>

#include <optional>

namespace calvora {

struct PostalCodeAddress {
    QString cep;
    QString street;
    QString district;
    QString city;
    QString state;

    // "street, district", the street alone without a district, empty without a street.
    QString fullStreet() const;

    bool operator==(const PostalCodeAddress&) const = default;
};

// CepLookupService.isValidCepFormat and formatCep, reachable where the lookup's header
// cannot be included.
bool isValidPostalCodeFormat(const QString& text);
QString formatPostalCode(const QString& text);

// CepLookupService.lookupCep read into a PostalCodeAddress.
QCoro::Task<std::optional<PostalCodeAddress>> lookupPostalCodeWithViaCep(QString cep);

}  // namespace calvora
