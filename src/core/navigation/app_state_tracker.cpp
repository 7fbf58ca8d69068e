#include "core/navigation/app_state_tracker.h"

namespace calvora {

QString AppStateTracker::headerValue() const {
    return foreground_ ? QStringLiteral("foreground") : QStringLiteral("background");
}

}  // namespace calvora
