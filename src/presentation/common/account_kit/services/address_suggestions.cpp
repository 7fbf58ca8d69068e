#include "presentation/common/account_kit/services/address_suggestions.h"

#include "core/async/delay.h"
#include "core/geo/geocoding_service.h"
#include "core/geo/outside_http.h"
#include "core/json/json_io.h"
#include "core/network/http_headers.h"

#include <QLoggingCategory>
#include <QStringList>

#include <optional>

Q_LOGGING_CATEGORY(lcAddressSuggestions, "calvora.onboarding.address")

namespace calvora {

namespace {

constexpr Milliseconds kSuggestionSpacing = GeocodingService::kRequestSpacing;
constexpr int kSuggestionLimit = 5;

std::optional<QString> textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<double> coordinateOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return std::nullopt;
    }
    if (it->is_number()) {
        return it->get<double>();
    }
    if (it->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(it->get<std::string>()).toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    return std::nullopt;
}

void logSuggestionFailure(const char* what) {
    qCInfo(lcAddressSuggestions) << "Address suggestions failed:" << what;
}

}  // namespace

std::optional<AddressDetails> addressFromNominatim(const Json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    AddressDetails details;
    details.latitude = coordinateOf(entry, "lat");
    details.longitude = coordinateOf(entry, "lon");
    if (!details.latitude || !details.longitude) {
        return std::nullopt;
    }
    details.formattedAddress = textOf(entry, "display_name");
    const auto addressIt = entry.find("address");
    if (addressIt == entry.end() || !addressIt->is_object()) {
        return details;
    }
    const Json& address = *addressIt;
    const std::optional<QString> road = textOf(address, "road");
    const std::optional<QString> number = textOf(address, "house_number");
    const QString countryCode = textOf(address, "country_code").value_or(QString()).toUpper();
    if (road && number) {
        static const QStringList numberFirst = {QStringLiteral("US"), QStringLiteral("CA"), QStringLiteral("GB"),
                                                QStringLiteral("AU"), QStringLiteral("NZ"), QStringLiteral("IE")};
        details.street =
            numberFirst.contains(countryCode) ? *number + u' ' + *road : *road + QStringLiteral(", ") + *number;
    } else {
        details.street = road;
    }
    for (const char* key : {"city", "town", "village", "municipality"}) {
        if (const auto city = textOf(address, key)) {
            details.city = city;
            break;
        }
    }
    // "ISO3166-2-lvl4" holds "BR-SP": the short state code the forms keep.
    if (const auto iso = textOf(address, "ISO3166-2-lvl4"); iso && iso->contains(u'-')) {
        details.state = iso->section(u'-', 1);
    } else {
        details.state = textOf(address, "state");
    }
    details.country = textOf(address, "country");
    details.postalCode = textOf(address, "postcode");
    return details;
}

QCoro::Task<> AddressSuggestionPacing::waitTurn(TimerSource& timers) {
    if (last_) {
        const auto since = std::chrono::duration_cast<Milliseconds>(timers.now() - *last_);
        if (since < kSuggestionSpacing) {
            QCoro::Task<> waiting = delay(kSuggestionSpacing - since, timers);
            co_await waiting;
        }
    }
    last_ = timers.now();
}

QCoro::Task<QList<AddressDetails>> suggestAddressesFromNominatim(QString query,
                                                                 std::shared_ptr<AddressSuggestionPacing> pacing,
                                                                 TimerSource& timers) {
    QList<AddressDetails> results;
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        co_return results;
    }
    try {
        if (pacing) {
            QCoro::Task<> turn = pacing->waitTurn(timers);
            co_await turn;
        }
        const GeocodingService::Settings settings = GeocodingService::Settings::configured();
        QString base = settings.baseUrl;
        while (base.endsWith(u'/')) {
            base.chop(1);
        }
        Json parameters = {{"q", trimmed.toStdString()},
                           {"format", "jsonv2"},
                           {"addressdetails", "1"},
                           {"limit", std::to_string(kSuggestionLimit)}};
        const HttpHeaders headers{
            {QStringLiteral("User-Agent"), QStringLiteral("Tovrel/1.0 (%1)").arg(settings.contactEmail)},
            {QStringLiteral("Accept"), QStringLiteral("application/json")}};
        auto request = outsideGet(outsideHttpClient(), base + QStringLiteral("/search"), std::move(parameters), headers,
                                  GeocodingService::kRequestTimeout, timers);
        const OutsideReply reply = co_await request;
        if (reply.statusCode != 200) {
            co_return results;
        }
        const JsonResult<Json> body = parseJson(QByteArrayView(reply.body));
        if (!body.ok() || !body->is_array()) {
            co_return results;
        }
        for (const Json& entry : *body) {
            if (auto details = addressFromNominatim(entry)) {
                results.append(std::move(*details));
            }
        }
    } catch (const std::exception& error) {
        logSuggestionFailure(error.what());
        results.clear();
    }
    co_return results;
}

}  // namespace calvora
