#include "data/models/crm/feature_enums.h"

namespace calvora {

QString holdTypeLabel(HoldType type) {
    switch (type) {
        case HoldType::projectHold:
            return QStringLiteral("Project Hold");
        case HoldType::manualHold:
            return QStringLiteral("Manual Hold");
        case HoldType::quoteHold:
            return QStringLiteral("Quote Hold");
    }
    return {};
}

}  // namespace calvora
