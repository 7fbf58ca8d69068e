#pragma once

// A Brazilian postal-code (CEP) lookup result.
#include "core/json/json.h"

#include <QString>

namespace calvora {

struct CepAddress {
    QString cep;
    QString logradouro;  // street
    QString bairro;      // district
    QString localidade;  // city
    QString uf;          // state

    // From the ViaCEP service's JSON object: a missing or null value becomes "". Throws
    // JsonReadError when the value is not an object or a field is not text.
    static CepAddress fromViaCepJson(const Json& json);

    // "street, district", the street alone without a district, empty without a street.
    QString fullStreet() const;

    friend bool operator==(const CepAddress&, const CepAddress&) = default;
};

}  // namespace calvora
