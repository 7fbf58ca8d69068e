#include "data/models/crm/address_details.h"

#include "data/models/company/object_reader.h"

#include <QRegularExpression>

namespace calvora {

namespace {

QString addressNullable(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("null");
}

QString addressNumber(const std::optional<double>& value) {
    return value ? doubleToText(*value) : QStringLiteral("null");
}

bool addressFilled(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

}  // namespace

AddressDetails AddressDetails::fromJson(const Json& json) {
    const ObjectReader in(json);
    const Json* componentsJson = in.find("address_components");
    std::optional<ObjectReader> components;
    if (componentsJson)
        components.emplace(ObjectReader::guarded("address_components", [&] { return ObjectReader(*componentsJson); }));

    auto component = [&](std::string_view key) -> std::optional<QString> {
        if (!components)
            return std::nullopt;
        return ObjectReader::guarded("address_components", [&] { return components->optional<QString>(key); });
    };

    AddressDetails details;
    const Json* coordinatesJson = in.find("coordinates");
    std::optional<ObjectReader> coordinates;
    if (coordinatesJson)
        coordinates.emplace(ObjectReader::guarded("coordinates", [&] { return ObjectReader(*coordinatesJson); }));
    auto coordinate = [&](std::string_view key) -> std::optional<double> {
        if (auto top = in.optional<double>(key))
            return top;
        if (!coordinates)
            return std::nullopt;
        return ObjectReader::guarded("coordinates", [&] { return coordinates->optional<double>(key); });
    };
    details.latitude = coordinate("latitude");
    details.longitude = coordinate("longitude");

    details.state = component("state_code");
    if (!details.state)
        details.state = component("state");
    details.country = component("country");
    const auto countryCode = component("country_code");
    if (!details.country)
        details.country = countryCode;

    const auto streetName = component("street");
    const auto streetNumber = component("street_number");
    if (addressFilled(streetName)) {
        if (addressFilled(streetNumber)) {
            static const QStringList numberFirst = {"US", "CA", "GB", "AU", "NZ", "IE"};
            const QString code = countryCode ? countryCode->toUpper() : QString();
            details.street = numberFirst.contains(code) ? *streetNumber + QLatin1Char(' ') + *streetName
                                                        : *streetName + QStringLiteral(", ") + *streetNumber;
        } else {
            details.street = streetName;
        }
    }
    details.city = component("city");
    details.postalCode = component("postal_code");
    details.formattedAddress = in.optional<QString>("formatted_address");
    return details;
}

AddressDetails AddressDetails::copyWith(const std::optional<QString>& newStreet,
                                        const std::optional<QString>& newPostalCode) const {
    AddressDetails copy = *this;
    if (newStreet)
        copy.street = newStreet;
    if (newPostalCode)
        copy.postalCode = newPostalCode;
    return copy;
}

bool AddressDetails::hasPostalCode() const {
    return postalCode && !postalCode->trimmed().isEmpty();
}

std::optional<QString> AddressDetails::resolvedPostalCode() const {
    if (hasPostalCode())
        return postalCode->trimmed();
    return extractPostalCodeFromText(formattedAddress);
}

std::optional<QString> AddressDetails::extractPostalCodeFromText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression cep(QStringLiteral("\\b(\\d{5})-(\\d{3})\\b"));
    static const QRegularExpression zip(QStringLiteral("\\b(\\d{5})(?:-\\d{4})?\\b"));
    if (const auto match = cep.match(*text); match.hasMatch())
        return match.captured(1) + QLatin1Char('-') + match.captured(2);
    if (const auto match = zip.match(*text); match.hasMatch())
        return match.captured(1);
    return std::nullopt;
}

QString AddressDetails::toString() const {
    return QStringLiteral("AddressDetails(formatted: ") + addressNullable(formattedAddress) +
           QStringLiteral(", lat: ") + addressNumber(latitude) + QStringLiteral(", lng: ") + addressNumber(longitude) +
           QLatin1Char(')');
}

AddressSuggestion AddressSuggestion::fromJson(const Json& json) {
    const ObjectReader in(json);
    AddressSuggestion suggestion;
    suggestion.placeId = in.get<QString>("place_id", QString());
    suggestion.description = in.get<QString>("description", QString());
    suggestion.mainText = in.get<QString>("main_text", QString());
    suggestion.secondaryText = in.get<QString>("secondary_text", QString());
    return suggestion;
}

}  // namespace calvora
