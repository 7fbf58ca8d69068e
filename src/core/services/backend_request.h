#pragma once

#include "core/json/json.h"

#include <QString>

#include <QCoroTask>

#include <functional>

namespace calvora {

// One request to the backend through the program's HTTP client: method, path relative
// to the API base URL, JSON body. It completes when the backend answered with success
// and throws otherwise; the client's connect, send and receive time-outs end a request
// that never answers. The session wiring binds it to the signed-in ApiClient.
using BackendRequest = std::function<QCoro::Task<void>(QString method, QString path, Json body)>;

}  // namespace calvora
