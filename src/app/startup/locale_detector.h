#pragma once

// What the device says about its user before any choice is made: the language and
// country, the IANA time zone, the currency and the measurement system. New accounts are
// registered with these, the first-run preferences start from them, and the time zone
// goes with every request ("X-Timezone").

#include "core/json/json.h"
#include "l10n/locale.h"

#include <QCoroTask>
#include <QLocale>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace calvora {

class LocaleDetector {
public:
    LocaleDetector() = delete;

    // The platform's primary locale (canonical codes).
    static Locale detectLocale();
    // "pt-BR", or fr-FR for a French device; without a country "pt-BR", "es-ES", else "en-US".
    static QString detectLocaleCode();
    // The IANA zone: the cached answer, else the platform's time-zone service's (then
    // cached); when the service fails, the estimate (not cached). Never fails.
    static QCoro::Task<QString> detectTimezoneIdentifierAsync();
    // The cached zone, else the estimate from the locale and the current UTC offset.
    static QString detectTimezoneIdentifier();
    // ISO 4217 code among the supported currencies ("USD" for any other).
    static QString detectCurrency();
    static QString currencyOrUsd(const std::optional<QString>& code);
    // "imperial" or "metric".
    static QString detectMeasurementUnit();
    // The country of a zone, or none (every zone of the United States included).
    static std::optional<QString> countryFromTimezone(const QString& zone);
    // The currency and unit corrected by the zone's country, for desktops that report
    // English (United States) wherever they are.
    static std::pair<QString, QString> currencyAndUnitFor(const QString& currency, const QString& deviceCountry,
                                                          const QString& zone, const QString& unit);
    // "locale", "timezone", "currency" and "measurement_unit".
    static QCoro::Task<QMap<QString, QString>> detectAllSettingsAsync();
    // The same as a JSON object, as registration requests send it.
    static QCoro::Task<Json> detectAllSettingsJson();

    // The rules above for a given locale (and UTC offset in whole hours).
    static QString localeCodeFor(const Locale& locale);
    static QString timezoneEstimateFor(const Locale& locale, int offsetHours);
    static QString currencyFor(const Locale& locale);
    static QString measurementUnitFor(const Locale& locale);

    // The platform sources; empty restores the system's. For tests.
    static void setPlatformLocale(std::optional<Locale> locale);
    static void setUtcOffsetSeconds(std::optional<int> seconds);
    // Asks the platform for the local zone's IANA identifier; may throw.
    using TimezoneService = std::function<QCoro::Task<QString>()>;
    static void setTimezoneService(TimezoneService service);
    // Forgets the cached zone and the platform sources (tests).
    static void resetForTests();
    static std::optional<QString> cachedTimezone();
};

}  // namespace calvora
