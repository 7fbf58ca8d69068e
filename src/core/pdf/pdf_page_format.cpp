#include "core/pdf/pdf_page_format.h"

#include <QPageSize>
#include <QPagedPaintDevice>

namespace calvora {

PdfPageFormat PdfPageFormat::a4() {
    const double margin = 20.0 * kPointsPerMm;
    return PdfPageFormat{210.0 * kPointsPerMm, 297.0 * kPointsPerMm, margin, margin, margin, margin};
}

QPageLayout PdfPageFormat::pageLayout() const {
    const bool landscape = width > height;
    const QSizeF portrait = landscape ? QSizeF(height, width) : QSizeF(width, height);
    const QPageSize pageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins(),
                       QPageLayout::Point);
}

bool applyPageFormat(QPagedPaintDevice& device, const PdfPageFormat& format) {
    return device.setPageLayout(format.pageLayout());
}

}  // namespace calvora
