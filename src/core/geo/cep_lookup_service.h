#pragma once

// Brazilian postal codes (CEP): format checks and the lookup of street, district, city and
// state at the public ViaCEP service.
#include "core/async/timer_source.h"
#include "core/geo/cep_address.h"
#include "core/network/http_client.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

class CepLookupService {
public:
    CepLookupService() = delete;

    // A slow or silent service must not hold the set-up wizard's form for ever.
    static constexpr Milliseconds kRequestTimeout{10000};

    struct Options {
        std::shared_ptr<HttpClient> client;
        // The service's address up to and including its "/ws" path.
        QString baseUrl;
        Milliseconds timeout = kRequestTimeout;
        TimerSource* timers = &TimerSource::system();

        // The outside-services client and the build setting.
        static Options configured();
    };

    // The address of an 8-digit postal code (other characters are ignored); none without a
    // request when the digits are not 8, and none on "erro", any other status or failure.
    static QCoro::Task<std::optional<CepAddress>> lookupCep(QString cep, Options options = Options::configured());

    // Exactly 8 digits once every other character is removed.
    static bool isValidCepFormat(const QString& text);
    // "12345-678" from 8 digits; any other text unchanged.
    static QString formatCep(const QString& text);
};

}  // namespace calvora
