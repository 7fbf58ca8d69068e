#pragma once

// A page format of the PDF documents: paper size and margins in points (1/72 inch).
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

class QPagedPaintDevice;

namespace calvora {

struct PdfPageFormat {
    double width = 0.0;
    double height = 0.0;
    double marginLeft = 0.0;
    double marginTop = 0.0;
    double marginRight = 0.0;
    double marginBottom = 0.0;

    static constexpr double kPointsPerMm = 72.0 / 25.4;

    // A4, 210 by 297 mm, with 2 cm margins on every side: the default format for printing.
    static PdfPageFormat a4();

    QSizeF size() const { return {width, height}; }
    QMarginsF margins() const { return {marginLeft, marginTop, marginRight, marginBottom}; }
    // The same paper in portrait or landscape; for the page layout of writers and printers.
    QPageLayout pageLayout() const;

    friend bool operator==(const PdfPageFormat&, const PdfPageFormat&) = default;
};

// Sets the device's paper and margins to `format`; false when the device refused them.
bool applyPageFormat(QPagedPaintDevice& device, const PdfPageFormat& format);

}  // namespace calvora
