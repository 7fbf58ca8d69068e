#pragma once

// Asking the company's administrators for a permission the user's role denies, and an
// administrator's answer. Both give the backend's "message" (none when the reply is not an
// object or has none); every call runs through BaseDataSource::apiCall.
#include "core/json/json.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "data/datasources/base_data_source.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

class AccessRequestDataSource : public BaseDataSource {
public:
    explicit AccessRequestDataSource(std::shared_ptr<ApiClient> api);

    // POST "/access-requests" with "permission" only when a non-empty key ("projects.view")
    // is given; without one the request is for access in general.
    QCoro::Task<std::optional<QString>> requestAccess(std::optional<QString> permission = std::nullopt) const;
    // POST "/access-requests/{id}/decide" {"approve"}.
    QCoro::Task<std::optional<QString>> decide(QString accessRequestId, bool approve) const;

private:
    template <typename T = void>
    using Request = std::function<QCoro::Task<T>()>;

    std::shared_ptr<ApiClient> api_;
};

inline const Provider<std::shared_ptr<AccessRequestDataSource>> accessRequestDataSourceProvider{
    "accessRequestDataSourceProvider",
    [](Ref ref) { return std::make_shared<AccessRequestDataSource>(ref.watch(apiClientProvider)); }};

}  // namespace calvora
