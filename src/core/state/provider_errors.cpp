#include "core/state/provider_errors.h"

#include "core/state/notifier.h"

#include <QDebug>

namespace calvora {

bool isDependencyFailure(const std::exception_ptr& error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const DependencyFailure&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::exception_ptr unwrapDependencyFailure(const std::exception_ptr& error) {
    std::exception_ptr current = error;
    // Chains are short (one per provider on the path); the bound guards a cycle.
    for (int depth = 0; depth < 64 && current; ++depth) {
        try {
            std::rethrow_exception(current);
        } catch (const DependencyFailure& failure) {
            current = failure.original();
            continue;
        } catch (...) {
            return current;
        }
    }
    return current;
}

void warnRetiredNotifier(const char* what) {
    qWarning() << "Notifier" << what << "ignored: its provider was rebuilt or disposed";
}

}  // namespace calvora
