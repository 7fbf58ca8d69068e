#pragma once

#include "core/network/http_client.h"
#include "scripted_http_server.h"

#include <qcoro/qcorotask.h>

#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>
#include <stdexcept>

namespace calvora::testing {

using namespace std::chrono_literals;

namespace detail {
// QCoro's waitFor never returns when the task throws, so the tests wait their own way.
inline QCoro::Task<> settle(QCoro::Task<Response> task, std::optional<Response>& result, std::exception_ptr& error,
                            QEventLoop& loop) {
    try {
        result.emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    loop.quit();
}
}  // namespace detail

// Runs the event loop until the request ends (at most 20 s, so a fault cannot hang the run);
// rethrows its failure.
inline Response awaitResponse(QCoro::Task<Response>&& task) {
    QEventLoop loop;
    std::optional<Response> result;
    std::exception_ptr error;
    QCoro::Task<> settling = detail::settle(std::move(task), result, error, loop);
    if (!result && !error) {
        QTimer::singleShot(20s, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if (!result) {
        throw std::runtime_error("the request did not end within 20 s");
    }
    return std::move(*result);
}

// The failure the request ends with; a request that succeeds fails the test.
inline NetworkException awaitFailure(QCoro::Task<Response>&& task) {
    try {
        awaitResponse(std::move(task));
    } catch (const NetworkException& error) {
        return error;
    }
    throw std::runtime_error("the request succeeded where it should have failed");
}

// A client on the scripted server's "/api/v1", with generous time-outs so a fault shows as a
// failed test rather than a hung one.
inline std::shared_ptr<HttpClient> clientFor(const ScriptedHttpServer& server) {
    HttpClientOptions options;
    options.baseUrl = server.baseUrl() + QStringLiteral("/api/v1");
    options.connectTimeout = 5s;
    options.sendTimeout = 5s;
    options.receiveTimeout = 5s;
    options.headers = {{QStringLiteral("Accept"), QStringLiteral("application/json")},
                       {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    return std::make_shared<HttpClient>(options);
}

}  // namespace calvora::testing
