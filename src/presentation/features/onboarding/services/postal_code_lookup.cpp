// Kept out of the unity batches (see postal_code_address.h).
#include "core/geo/cep_lookup_service.h"
#include "presentation/features/onboarding/services/postal_code_address.h"

namespace calvora {

QString PostalCodeAddress::fullStreet() const {
    if (street.isEmpty()) {
        return {};
    }
    return district.isEmpty() ? street : street + QStringLiteral(", ") + district;
}

bool isValidPostalCodeFormat(const QString& text) {
    return CepLookupService::isValidCepFormat(text);
}

QString formatPostalCode(const QString& text) {
    return CepLookupService::formatCep(text);
}

QCoro::Task<std::optional<PostalCodeAddress>> lookupPostalCodeWithViaCep(QString cep) {
    QCoro::Task<std::optional<CepAddress>> looking = CepLookupService::lookupCep(cep);
    const std::optional<CepAddress> found = co_await looking;
    if (!found) {
        co_return std::nullopt;
    }
    co_return PostalCodeAddress{found->cep, found->logradouro, found->bairro, found->localidade, found->uf};
}

}  // namespace calvora
