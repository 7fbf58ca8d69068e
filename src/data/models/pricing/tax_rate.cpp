#include "data/models/pricing/tax_rate.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(TaxRate)

QString formatTaxPercent(double percent) {
    QString text = QString::number(percent, 'f', 4);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(TaxRate)

}  // namespace calvora
