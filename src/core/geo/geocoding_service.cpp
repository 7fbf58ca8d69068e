#include "core/geo/geocoding_service.h"

#include "core/async/delay.h"
#include "core/async/async_errors.h"
#include "core/geo/outside_http.h"
#include "core/json/json_io.h"
#include "core/network/network_exception.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

#ifndef CALVORA_NOMINATIM_BASE_URL
#error "CALVORA_NOMINATIM_BASE_URL must be defined by the build"
#endif

namespace calvora {

namespace {

// A Brazilian postal code as a whole word: five digits, an optional hyphen, three digits.
const QRegularExpression& brazilianPostalCode() {
    static const QRegularExpression pattern(QStringLiteral("\\b\\d{5}-?\\d{3}\\b"));
    return pattern;
}

// A house number alone between commas: ", 123 ," (the first comma optional).
const QRegularExpression& houseNumberBetweenCommas() {
    static const QRegularExpression pattern(QStringLiteral(",?\\s*\\d{1,5}\\s*,"));
    return pattern;
}

const QRegularExpression& trailingComma() {
    static const QRegularExpression pattern(QStringLiteral(",\\s*$"));
    return pattern;
}

QString withoutTrailingComma(QString text) {
    return text.remove(trailingComma());
}

// The address as given, then without its Brazilian postal code, then also without a house
// number between commas; each variant only when it differs from the one before.
QStringList geocodingQueries(const QString& address) {
    QStringList queries{address};
    const QString withoutPostalCode = QString(address).remove(brazilianPostalCode()).trimmed();
    if (withoutPostalCode != address && !withoutPostalCode.isEmpty())
        queries.append(withoutTrailingComma(withoutPostalCode));
    const QString withoutNumber =
        QString(withoutPostalCode).replace(houseNumberBetweenCommas(), QStringLiteral(",")).trimmed();
    if (withoutNumber != withoutPostalCode && !withoutNumber.isEmpty())
        queries.append(withoutTrailingComma(withoutNumber));
    return queries;
}

bool containsWholeWord(const QString& lowerText, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        const QRegularExpression pattern(QStringLiteral("\\b%1\\b").arg(QLatin1String(word)));
        if (lowerText.contains(pattern))
            return true;
    }
    return false;
}

// "br", "us" or "" from the way the address is written.
QString detectCountryCode(const QString& address) {
    static const QRegularExpression hyphenatedPostalCode(QStringLiteral("\\b\\d{5}-\\d{3}\\b"));
    static const QRegularExpression zipCode(QStringLiteral("\\b\\d{5}(-\\d{4})?\\b"));
    const QString lower = address.toLower();
    if (address.contains(hyphenatedPostalCode))
        return QStringLiteral("br");
    if (containsWholeWord(lower, {"rua", "avenida", "travessa", "alameda", "rodovia"}))
        return QStringLiteral("br");
    if (address.contains(zipCode) &&
        containsWholeWord(lower, {"st", "ave", "blvd", "dr", "rd", "ln", "ct", "way", "street", "avenue"}))
        return QStringLiteral("us");
    return {};
}

double coordinateFrom(const Json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || !found->is_string())
        throw std::runtime_error(std::string("no \"") + key + "\" text");
    bool ok = false;
    const double value = QString::fromStdString(found->get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return value;
}

}  // namespace

GeocodingService::Settings GeocodingService::Settings::configured() {
    return Settings{QStringLiteral(CALVORA_NOMINATIM_BASE_URL), QStringLiteral(CALVORA_GEOCODING_CONTACT_EMAIL)};
}

std::shared_ptr<GeocodingService> makeConfiguredGeocodingService(TimerSource& timers) {
    return std::make_shared<GeocodingService>(outsideHttpClient(), GeocodingService::Settings::configured(), timers);
}

GeocodingService::GeocodingService(std::shared_ptr<HttpClient> client, Settings settings, TimerSource& timers)
    : client_(std::move(client)), settings_(std::move(settings)), timers_(&timers) {
    while (settings_.baseUrl.endsWith(QLatin1Char('/')))
        settings_.baseUrl.chop(1);
}

QString GeocodingService::userAgent() const {
    return QStringLiteral("Tovrel/1.0 (%1)").arg(settings_.contactEmail);
}

QCoro::Task<std::optional<GeocodingResult>> GeocodingService::geocode(QString address) {
    const QString key = address.trimmed().toLower();
    if (key.isEmpty())
        co_return std::nullopt;
    if (const auto cached = cache_.constFind(key); cached != cache_.constEnd()) {
        const std::optional<GeocodingResult> result = *cached;
        co_return result;
    }

    const QString countryCode = detectCountryCode(address);
    std::optional<GeocodingResult> result;
    for (const QString& query : geocodingQueries(address)) {
        auto lookup = nominatimLookup(query, countryCode);
        result = co_await lookup;
        if (result.has_value())
            break;
    }
    cache_.insert(key, result);
    co_return result;
}

QCoro::Task<QHash<QString, std::optional<GeocodingResult>>> GeocodingService::geocodeBatch(QStringList addresses) {
    QHash<QString, std::optional<GeocodingResult>> results;
    for (const QString& address : addresses) {
        if (results.contains(address))
            continue;
        auto lookup = geocode(address);
        const std::optional<GeocodingResult> result = co_await lookup;
        results.insert(address, result);
    }
    co_return results;
}

QCoro::Task<std::optional<GeocodingResult>> GeocodingService::nominatimLookup(QString query, QString countryCode) {
    if (lastRequestStart_.has_value()) {
        const auto elapsed = std::chrono::duration_cast<Milliseconds>(timers_->now() - *lastRequestStart_);
        if (elapsed < kRequestSpacing) {
            auto wait = delay(kRequestSpacing - elapsed, *timers_);
            co_await wait;
        }
    }
    lastRequestStart_ = timers_->now();

    try {
        Json parameters = Json::object();
        parameters["q"] = query.toStdString();
        parameters["format"] = "json";
        parameters["limit"] = "1";
        parameters["addressdetails"] = "0";
        parameters["countrycodes"] = countryCode.toStdString();
        const HttpHeaders headers{{QStringLiteral("User-Agent"), userAgent()},
                                  {QStringLiteral("Accept"), QStringLiteral("application/json")}};
        const QString url = settings_.baseUrl + QStringLiteral("/search");
        auto request = outsideGet(client_, url, std::move(parameters), headers, kRequestTimeout, *timers_);
        const OutsideReply reply = co_await request;
        if (reply.statusCode != 200)
            co_return std::nullopt;

        const JsonResult<Json> body = parseJson(QByteArrayView(reply.body));
        if (!body.ok())
            throw std::runtime_error(body.error().toString().toStdString());
        if (!body->is_array())
            throw std::runtime_error("the reply is not a list");
        if (body->empty())
            co_return std::nullopt;
        const Json& first = body->front();
        if (!first.is_object())
            throw std::runtime_error("the first result is not an object");
        const GeocodingResult result{coordinateFrom(first, "lat"), coordinateFrom(first, "lon")};
        co_return result;
    } catch (const std::exception& error) {
        // The address searched for is a client's: it stays out of the log.
        qDebug().noquote()
            << QStringLiteral("[GeocodingService] Error geocoding an address: %1").arg(QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

}  // namespace calvora
