#include "core/geo/cep_address.h"

#include "core/json/json_read_error.h"

namespace calvora {

namespace {

QString viaCepText(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected text"), QString::fromLatin1(key));
    return QString::fromStdString(found->get<std::string>());
}

}  // namespace

CepAddress CepAddress::fromViaCepJson(const Json& json) {
    if (!json.is_object())
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected an object"));
    CepAddress address;
    address.cep = viaCepText(json, "cep");
    address.logradouro = viaCepText(json, "logradouro");
    address.bairro = viaCepText(json, "bairro");
    address.localidade = viaCepText(json, "localidade");
    address.uf = viaCepText(json, "uf");
    viaCepText(json, "complemento");  // read like the others, not kept
    return address;
}

QString CepAddress::fullStreet() const {
    if (logradouro.isEmpty())
        return {};
    return bairro.isEmpty() ? logradouro : logradouro + QStringLiteral(", ") + bairro;
}

}  // namespace calvora
