#include "data/models/company/company_enums.h"

namespace calvora {

QString commissionRateTypeLabel(CommissionRateType type) {
    switch (type) {
        case CommissionRateType::percentage:
            return QStringLiteral("Percentage");
        case CommissionRateType::fixed:
            return QStringLiteral("Fixed");
        case CommissionRateType::both:
            return QStringLiteral("Both");
    }
    return {};
}

QString commissionTypeLabel(CommissionType type) {
    switch (type) {
        case CommissionType::inclusive:
            return QStringLiteral("Inclusive");
        case CommissionType::deductive:
            return QStringLiteral("Deductive");
    }
    return {};
}

}  // namespace calvora
