#pragma once

// Free-text addresses to coordinates through the public OpenStreetMap Nominatim service.
// Results (and misses) are remembered for the life of the service (the program has one:
// geocodingServiceProvider), and two requests are at least 1100 ms apart, as the service's
// usage policy asks.
#include "core/async/timer_source.h"
#include "core/network/http_client.h"
#include "core/state/providers.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

struct GeocodingResult {
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const GeocodingResult&, const GeocodingResult&) = default;
};

class GeocodingService {
public:
    struct Settings {
        // The service's address up to its "/search" path ("https://nominatim.openstreetmap.org").
        QString baseUrl;
        // The contact address named in the "User-Agent" header, as the usage policy asks.
        QString contactEmail;

        // The build settings.
        static Settings configured();
    };

    static constexpr Milliseconds kRequestSpacing{1100};
    static constexpr Milliseconds kRequestTimeout{10000};

    GeocodingService(std::shared_ptr<HttpClient> client, Settings settings,
                     TimerSource& timers = TimerSource::system());

    // The coordinates of `address`, or none (blank address, nothing found, any failure).
    // Callers geocode one address at a time: the spacing is kept by the time of the last
    // request, lookups started in parallel are not queued.
    QCoro::Task<std::optional<GeocodingResult>> geocode(QString address);

    // Every distinct address of the list with its result, geocoded one after another.
    QCoro::Task<QHash<QString, std::optional<GeocodingResult>>> geocodeBatch(QStringList addresses);

    // "Tovrel/1.0 (<contact>)".
    QString userAgent() const;

private:
    QCoro::Task<std::optional<GeocodingResult>> nominatimLookup(QString query, QString countryCode);

    std::shared_ptr<HttpClient> client_;
    Settings settings_;
    TimerSource* timers_;
    QHash<QString, std::optional<GeocodingResult>> cache_;
    std::optional<TimerSource::TimePoint> lastRequestStart_;
};

// A service on the outside-services client and the build settings, paced by `timers`.
std::shared_ptr<GeocodingService> makeConfiguredGeocodingService(TimerSource& timers);

inline const Provider<std::shared_ptr<GeocodingService>> geocodingServiceProvider{
    "geocodingServiceProvider", [](Ref ref) { return makeConfiguredGeocodingService(ref.container().timers()); }};

}  // namespace calvora
