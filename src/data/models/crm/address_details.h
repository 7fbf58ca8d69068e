#pragma once

#include "core/geo/cep_address.h"

// Places from the geocoding service (a resolved place, an autocomplete suggestion) and the
// answer of the public ViaCEP postal-code service.
#include "core/json/record.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace calvora {

// A resolved place. No value equality; changed only through copyWith.
struct AddressDetails {
    std::optional<QString> formattedAddress;
    std::optional<QString> street;  // house number first or last by country
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> postalCode;
    std::optional<double> latitude;
    std::optional<double> longitude;

    static AddressDetails fromJson(const Json& json);

    // A copy with the street and/or postal code replaced where given.
    AddressDetails copyWith(const std::optional<QString>& street = std::nullopt,
                            const std::optional<QString>& postalCode = std::nullopt) const;

    bool hasPostalCode() const;  // not blank
    // The trimmed postal code, else one found in the formatted address.
    std::optional<QString> resolvedPostalCode() const;
    // A Brazilian CEP ("01310-100") anywhere in the text, else the five digits of a US ZIP
    // code (with or without its extension); none otherwise.
    static std::optional<QString> extractPostalCodeFromText(const std::optional<QString>& text);

    // "AddressDetails(formatted: …, lat: …, lng: …)".
    QString toString() const;
};

// One autocomplete suggestion; two are the same suggestion when their place ids are.
struct AddressSuggestion {
    QString placeId;
    QString description;
    QString mainText;
    QString secondaryText;

    static AddressSuggestion fromJson(const Json& json);

    friend bool operator==(const AddressSuggestion& a, const AddressSuggestion& b) { return a.placeId == b.placeId; }
};

inline size_t qHash(const AddressSuggestion& suggestion, size_t seed = 0) {
    return qHash(suggestion.placeId, seed);
}

}  // namespace calvora
