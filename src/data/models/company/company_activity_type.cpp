#include "data/models/company/company_activity_type.h"

#include "data/models/company/record_rules.h"

namespace calvora {

QList<QString> stringListFromJson(const Json& value) {
    return parseStringList(value);
}

MaterialIcon CompanyActivityType::icon() const {
    return stageIconFor(iconName).value_or(MaterialIcon::filled(QStringLiteral("event")));
}

QColor CompanyActivityType::color() const {
    // A short text read as it stood left the alpha 0: an activity nobody could see.
    return QColor::fromRgba(argbFromHexText(colorHex).value_or(0xFF607D8B));
}

CALVORA_DEFINE_RECORD_FUNCTIONS(CompanyActivityType)
CALVORA_DEFINE_RECORD_FUNCTIONS(ActivityColorSettings)

}  // namespace calvora
