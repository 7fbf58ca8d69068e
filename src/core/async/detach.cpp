#include "core/async/detach.h"

#include <QDebug>

#include <exception>

namespace calvora {

std::string describeError(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

namespace detail {
void logDetachedFailure(const std::string& what, const std::exception_ptr& error) {
    qWarning().noquote() << QString::fromStdString(what) << "failed:" << QString::fromStdString(describeError(error));
}
}  // namespace detail

}  // namespace calvora
