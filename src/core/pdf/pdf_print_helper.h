#pragma once

// Sending PDF documents to the printer through the system print dialog.
#include "core/pdf/pdf_page_format.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>

class QPrinter;
class QWidget;

namespace calvora {

// Lays a document out for a page format and gives its PDF bytes.
using PdfLayoutCallback = std::function<QCoro::Task<QByteArray>(PdfPageFormat format)>;

// The printing interface: shows the print dialog for a document and prints what the layout
// callback gives. True when the document was printed, false when the user cancelled or it
// could not be printed.
class PdfPrintInterface {
public:
    virtual ~PdfPrintInterface() = default;
    virtual QCoro::Task<bool> layoutPdf(QString name, PdfPageFormat format, PdfLayoutCallback onLayout) = 0;
};

// The system print dialog, over the active window. The document is laid out once, for the
// format given, when the user confirms; other paper chosen in the dialog scales the pages.
class SystemPdfPrinter final : public PdfPrintInterface {
public:
    static SystemPdfPrinter& instance();

    QCoro::Task<bool> layoutPdf(QString name, PdfPageFormat format, PdfLayoutCallback onLayout) override;
};

// Prints every page of `pdf` on `printer`, each scaled to fit the printable area. False,
// with the reason in `error`, when the bytes are not a readable PDF or the printer fails.
bool printPdfDocument(const QByteArray& pdf, QPrinter& printer, QString* error = nullptr);

// Prints finished bytes: the same bytes whatever format the dialog asks for.
QCoro::Task<bool> printPrebuiltPdf(QByteArray pdf, QString name, PdfPageFormat format = PdfPageFormat::a4(),
                                   PdfPrintInterface& printing = SystemPdfPrinter::instance());

// Prints a document laid out by the caller, for A4 with 2 cm margins.
QCoro::Task<bool> printPdfFromLayout(QString name, PdfLayoutCallback onLayout,
                                     PdfPrintInterface& printing = SystemPdfPrinter::instance());

}  // namespace calvora
