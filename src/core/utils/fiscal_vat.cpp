#include "core/utils/fiscal_vat.h"

#include <cmath>

namespace calvora {

double fiscalInvoiceVat(const QList<FiscalVatLine>& lines, double discount) {
    QList<double> netCents;
    netCents.reserve(lines.size());
    double totalCents = 0;
    for (const FiscalVatLine& line : lines) {
        const double cents = std::round(line.net * 100);
        netCents.append(cents);
        totalCents += cents;
    }
    if (!(totalCents >= 1))
        return 0;

    const double discountCents = std::round(discount * 100);
    double spread = 0;
    double vatCents = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double share;
        if (i + 1 < lines.size()) {
            share = std::round(discountCents * netCents[i] / totalCents);
            spread += share;
        } else {
            share = discountCents - spread;
        }
        vatCents += std::round((netCents[i] - share) * lines[i].rate / 100);
    }
    return vatCents / 100;
}

}  // namespace calvora
