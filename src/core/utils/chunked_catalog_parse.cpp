#include "core/utils/chunked_catalog_parse.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace calvora {

QCoro::Task<> uiYield() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

}  // namespace calvora
