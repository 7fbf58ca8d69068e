#include "core/format/measurement_unit_resolver.h"

#include <QLocale>

namespace calvora {

namespace {

bool isUnitSystemName(const std::optional<QString>& unit) {
    return unit && (*unit == u"imperial" || *unit == u"metric");
}

bool isImperialCountry(const QString& country) {
    return country == u"US" || country == u"LR" || country == u"MM";
}

}  // namespace

QString MeasurementUnitResolver::sellerUnitFields(const std::optional<QString>& measurementUnit,
                                                  const std::optional<QString>& country) {
    if (isUnitSystemName(measurementUnit))
        return *measurementUnit;
    return inferFromCountry(country);
}

QString MeasurementUnitResolver::inferFromCountry(const std::optional<QString>& country) {
    if (!country)
        return QStringLiteral("metric");
    const QString code = country->trimmed().toUpper();
    if (code.isEmpty())
        return QStringLiteral("metric");
    const bool imperial = code == u"US" || code == u"USA" || code == u"UNITED STATES" || code == u"LR" || code == u"MM";
    return imperial ? QStringLiteral("imperial") : QStringLiteral("metric");
}

QString MeasurementUnitResolver::viewerUnitFields(const std::optional<QString>& measurementUnit,
                                                  const std::optional<Locale>& deviceLocale) {
    if (isUnitSystemName(measurementUnit))
        return *measurementUnit;
    return deviceMeasurementUnit(deviceLocale.value_or(Locale::fromQLocale(QLocale::system())));
}

QString MeasurementUnitResolver::deviceMeasurementUnit(const Locale& deviceLocale) {
    QString country = deviceLocale.countryCode().toUpper();
    if (country.isEmpty()) {
        const QString& language = deviceLocale.languageCode();
        if (language == u"en")
            country = QStringLiteral("US");
        else if (language == u"pt")
            country = QStringLiteral("BR");
        else if (language == u"es")
            country = QStringLiteral("ES");
    }
    return isImperialCountry(country) ? QStringLiteral("imperial") : QStringLiteral("metric");
}

}  // namespace calvora
