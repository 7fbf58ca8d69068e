#include "data/models/company/company_activity_type.h"

#include "data/models/company/record_rules.h"

namespace calvora {

QList<QString> stringListFromJson(const Json& value)
{
    return parseStringList(value);
}

MaterialIcon CompanyActivityType::icon() const
{
    return stageIconFor(iconName).value_or(MaterialIcon::filled(QStringLiteral("event")));
}

QColor CompanyActivityType::color() const
{
    QString rest = colorHex;
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.remove(hash, 1);
    const auto parsed = parseHexInteger(rest);
    if (!parsed)
        return QColor::fromRgba(0xFF607D8B);
    quint64 value = static_cast<quint64>(*parsed);
    if (rest.size() == 6)
        value |= 0xFF000000ULL;
    return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFFULL));
}

CALVORA_DEFINE_RECORD_FUNCTIONS(CompanyActivityType)
CALVORA_DEFINE_RECORD_FUNCTIONS(ActivityColorSettings)

}  // namespace calvora
