#include "data/models/quote/quote_material_option.h"

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(QuoteMaterialOptionLine)
CALVORA_QUOTE_RECORD_JSON(QuoteMaterialOption)

bool sameQuoteArea(const QString& a, const QString& b) {
    return a.trimmed().toLower() == b.trimmed().toLower();
}

QList<QuoteMaterialOptionLine> quoteMaterialOptionLinesForArea(const QuoteMaterialOption& option,
                                                               const QString& areaName) {
    QList<QuoteMaterialOptionLine> out;
    for (const auto& line : option.lines) {
        if (!line.areaName || sameQuoteArea(*line.areaName, areaName))
            out.append(line);
    }
    return out;
}

QList<QString> quoteMaterialOptionAreas(const QuoteMaterialOption& option) {
    QList<QString> out;
    for (const auto& name : option.areaNames) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            out.append(trimmed);
    }
    if (out.isEmpty())
        out.append(option.areaName ? option.areaName->trimmed() : QString());
    return out;
}

OrderedMap<QString, QList<QuoteMaterialOption>> groupQuoteMaterialOptionsByArea(
    const QList<QuoteMaterialOption>& options) {
    OrderedMap<QString, QList<QuoteMaterialOption>> groups;
    for (const auto& option : options) {
        const QString key = option.areaName ? option.areaName->trimmed() : QString();
        QList<QuoteMaterialOption> list = groups.value(key);
        list.append(option);
        groups.insert(key, std::move(list));
    }
    return groups;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteMaterialOptionLine)
CALVORA_DEFINE_RECORD_FUNCTIONS(QuoteMaterialOption)

}  // namespace calvora
