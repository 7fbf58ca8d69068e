#include "core/navigation/app_state_tracker.h"

namespace calvora {

AppStateTracker& AppStateTracker::instance() {
    static AppStateTracker tracker;
    return tracker;
}

QString AppStateTracker::headerValue() const {
    return foreground_ ? QStringLiteral("foreground") : QStringLiteral("background");
}

}  // namespace calvora
