#pragma once

// The base of every backend data source: one request, its failure mapped to the error
// family, and the record or list taken out of the reply.
//
//   class ClientDataSource : public BaseDataSource {
//   public:
//       explicit ClientDataSource(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
//       QCoro::Task<Client> getClient(QString id) const {
//           return apiCall([this, id]() -> QCoro::Task<Client> {
//               QCoro::Task<Response> reading = api_->get(ApiConstants::clientById(id));
//               const Response reply = co_await reading;   // bound first: GCC 12 and co_await
//               co_return parseObjectResponse<Client>(reply, &Client::fromJson, QStringLiteral("client"));
//           });
//       }
//   private:
//       std::shared_ptr<ApiClient> api_;
//   };
//
// A data source holds only its ApiClient and must outlive the calls it started (its
// provider keeps it). Failures: a transport failure of the client becomes what mapDioError
// returns; a member of the error family thrown by the request (NotFoundException of the
// parse steps among them) and a reply of the wrong shape (JsonReadError) pass unchanged.

#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "core/json/json_read_error.h"
#include "core/network/network_exception.h"
#include "core/network/response.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace calvora {

class BaseDataSource {
public:
    virtual ~BaseDataSource() = default;

protected:
    BaseDataSource() = default;
    BaseDataSource(const BaseDataSource&) = delete;
    BaseDataSource& operator=(const BaseDataSource&) = delete;

    // Runs `request` (a callable without arguments giving a QCoro::Task) and yields its
    // value; a NetworkException becomes the member of the error family mapDioError gives.
    template <typename Request>
    auto apiCall(Request request) const -> QCoro::Task<typename std::invoke_result_t<Request&>::value_type>;

    // The one step a data source may replace: how a transport failure reads as an error of
    // the family. By default AppException::fromTransportError.
    virtual std::unique_ptr<AppException> mapDioError(const NetworkException& failure) const;

    // One record from the reply body (a JSON object, else JsonReadError):
    //   without dataKey: the body's "data" object when the body has a "success" key, else
    //     the whole body;
    //   with dataKey K: the body's K when set, else K of the body's "data" object when set,
    //     else that "data" object itself; nothing found is NotFoundException (404).
    // The payload must be a JSON object (else JsonReadError).
    template <typename T, typename Reader>
    T parseObjectResponse(const Response& response, Reader&& fromJson,
                          const std::optional<QString>& dataKey = std::nullopt) const {
        return std::forward<Reader>(fromJson)(objectPayload(response.data, dataKey));
    }

    // The records of the reply body's "data": an array, or an object's "data" (when set)
    // or else its "items"; anything else is no records. Every item must be a JSON object.
    template <typename T, typename Reader>
    QList<T> parseListResponse(const Response& response, Reader&& fromJson) const {
        const Json items = listItems(response.data);
        QList<T> records;
        records.reserve(qsizetype(items.size()));
        for (const Json& item : items) {
            records.append(fromJson(item));
        }
        return records;
    }

    // The parse steps without the reader, for operations with their own reading.
    static Json objectPayload(const Json& body, const std::optional<QString>& dataKey);
    static Json listItems(const Json& body);

private:
    [[noreturn]] void raiseMapped(const NetworkException& failure) const;
};

template <typename Request>
auto BaseDataSource::apiCall(Request request) const
    -> QCoro::Task<typename std::invoke_result_t<Request&>::value_type> {
    using Value = typename std::invoke_result_t<Request&>::value_type;
    std::optional<NetworkException> failure;
    try {
        auto pending = request();
        if constexpr (std::is_void_v<Value>) {
            co_await pending;
            co_return;
        } else {
            Value value = co_await pending;
            co_return value;
        }
    } catch (const NetworkException& error) {
        failure.emplace(error);
    }
    raiseMapped(*failure);
}

}  // namespace calvora
