#pragma once

#include <QList>

namespace calvora {

// A line of a fiscal invoice, as the VAT sees it.
struct FiscalVatLine {
    double net = 0;   // the line's net amount
    double rate = 0;  // VAT rate in percent
};

// The VAT total of a fiscal invoice whose document discount is spread over its lines in
// proportion to their nets (the last line takes what is left, so the shares add up to the
// whole discount). Computed in whole cents, rounding halves away from zero. Nets that add
// up to less than one cent give 0.
double fiscalInvoiceVat(const QList<FiscalVatLine>& lines, double discount);

}  // namespace calvora
