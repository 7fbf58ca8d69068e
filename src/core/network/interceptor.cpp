#include "core/network/interceptor.h"

namespace calvora {

QCoro::Task<RequestStep> Interceptor::onRequest(RequestOptions options) {
    co_return RequestStep::next(std::move(options));
}

QCoro::Task<ResponseStep> Interceptor::onResponse(Response response) {
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> Interceptor::onError(NetworkException error) {
    co_return ErrorStep::next(std::move(error));
}

QCoro::Task<RequestStep> FunctionInterceptor::onRequest(RequestOptions options) {
    if (steps_.onRequest) {
        return steps_.onRequest(std::move(options));
    }
    return Interceptor::onRequest(std::move(options));
}

QCoro::Task<ResponseStep> FunctionInterceptor::onResponse(Response response) {
    if (steps_.onResponse) {
        return steps_.onResponse(std::move(response));
    }
    return Interceptor::onResponse(std::move(response));
}

QCoro::Task<ErrorStep> FunctionInterceptor::onError(NetworkException error) {
    if (steps_.onError) {
        return steps_.onError(std::move(error));
    }
    return Interceptor::onError(std::move(error));
}

}  // namespace calvora
