#include "core/geo/cep_lookup_service.h"

#include "core/geo/outside_http.h"
#include "core/json/json_io.h"

#ifndef CALVORA_VIACEP_BASE_URL
#error "CALVORA_VIACEP_BASE_URL must be defined by the build"
#endif

namespace calvora {

namespace {

QString cepDigits(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

}  // namespace

CepLookupService::Options CepLookupService::Options::configured() {
    return Options{outsideHttpClient(), QStringLiteral(CALVORA_VIACEP_BASE_URL)};
}

bool CepLookupService::isValidCepFormat(const QString& text) {
    return cepDigits(text).size() == 8;
}

QString CepLookupService::formatCep(const QString& text) {
    const QString digits = cepDigits(text);
    if (digits.size() != 8)
        return text;
    return digits.left(5) + QLatin1Char('-') + digits.mid(5);
}

QCoro::Task<std::optional<CepAddress>> CepLookupService::lookupCep(QString cep, Options options) {
    const QString digits = cepDigits(cep);
    if (digits.size() != 8 || !options.client)
        co_return std::nullopt;

    QString base = options.baseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString url = base + QLatin1Char('/') + digits + QStringLiteral("/json");
    try {
        auto request = outsideGet(options.client, url, nullptr, {}, options.timeout, *options.timers);
        const OutsideReply reply = co_await request;
        if (reply.statusCode != 200)
            co_return std::nullopt;
        const JsonResult<Json> body = parseJson(QByteArrayView(reply.body));
        if (!body.ok() || !body->is_object())
            co_return std::nullopt;
        const auto error = body->find("erro");
        if (error != body->end() && error->is_boolean() && error->get<bool>())
            co_return std::nullopt;
        const CepAddress address = CepAddress::fromViaCepJson(body.value());
        co_return address;
    } catch (...) {
        // Every failure means "no address"; the form stays as the user typed it.
    }
    co_return std::nullopt;
}

}  // namespace calvora
