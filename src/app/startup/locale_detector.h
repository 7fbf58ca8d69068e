#pragma once

// What the device says about its user before any choice is made: the language and
// country, the IANA time zone, the currency and the measurement system. New accounts are
// registered with these, the first-run preferences start from them, and the time zone
// goes with every request ("X-Timezone").

#include "core/json/json.h"
#include "core/state/providers.h"
#include "l10n/locale.h"

#include <QCoroTask>
#include <QLocale>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace calvora {

class LocaleDetector {
public:
    // Asks the platform for the local zone's IANA identifier; may throw.
    using TimezoneService = std::function<QCoro::Task<QString>()>;

    // The platform sources; each left empty is the system's.
    struct Options {
        std::optional<Locale> platformLocale{};
        std::optional<int> utcOffsetSeconds{};
        TimezoneService timezoneService{};
    };

    LocaleDetector();
    explicit LocaleDetector(Options options);

    // The platform's primary locale (canonical codes).
    Locale detectLocale() const;
    // "pt-BR", or fr-FR for a French device; without a country "pt-BR", "es-ES", else "en-US".
    QString detectLocaleCode() const;
    // The IANA zone: the cached answer, else the platform's time-zone service's (then
    // cached); when the service fails, the estimate (not cached). Never fails. The
    // detector must outlive the task.
    QCoro::Task<QString> detectTimezoneIdentifierAsync();
    // The cached zone, else the estimate from the locale and the current UTC offset.
    QString detectTimezoneIdentifier() const;
    // ISO 4217 code among the supported currencies ("USD" for any other).
    QString detectCurrency() const;
    // "imperial" or "metric".
    QString detectMeasurementUnit() const;
    // "locale", "timezone", "currency" and "measurement_unit". The detector must outlive
    // the task.
    QCoro::Task<QMap<QString, QString>> detectAllSettingsAsync();
    // The same as a JSON object, as registration requests send it. Holds the detector
    // until it ends.
    static QCoro::Task<Json> detectAllSettingsJson(std::shared_ptr<LocaleDetector> detector);
    std::optional<QString> cachedTimezone() const;

    static QString currencyOrUsd(const std::optional<QString>& code);
    // The country of a zone, or none (every zone of the United States included).
    static std::optional<QString> countryFromTimezone(const QString& zone);
    // The currency and unit corrected by the zone's country, for desktops that report
    // English (United States) wherever they are.
    static std::pair<QString, QString> currencyAndUnitFor(const QString& currency, const QString& deviceCountry,
                                                          const QString& zone, const QString& unit);

    // The rules above for a given locale (and UTC offset in whole hours).
    static QString localeCodeFor(const Locale& locale);
    static QString timezoneEstimateFor(const Locale& locale, int offsetHours);
    static QString currencyFor(const Locale& locale);
    static QString measurementUnitFor(const Locale& locale);

private:
    int currentOffsetHours() const;

    Options options_;
    std::optional<QString> cachedZone_;
};

// The device's settings as the program detects them. Start-up overrides it with the
// detector its time-zone detection fills, so the zone found then is the one registrations
// and the first-run preferences send; tests override it with fixed platform sources.
inline const Provider<std::shared_ptr<LocaleDetector>> localeDetectorProvider{
    "localeDetectorProvider", [](Ref) { return std::make_shared<LocaleDetector>(); }};

}  // namespace calvora
