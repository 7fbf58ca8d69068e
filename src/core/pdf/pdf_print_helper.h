#pragma once

// Sending PDF documents to the printer through the system print dialog.
#include "core/pdf/pdf_page_format.h"
#include "core/state/providers.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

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
    QCoro::Task<bool> layoutPdf(QString name, PdfPageFormat format, PdfLayoutCallback onLayout) override;
};

// The program's printing: the system print dialog. Screens that print read it here, so a
// test overrides it with a recording printer and no dialog opens.
inline const Provider<std::shared_ptr<PdfPrintInterface>> pdfPrinterProvider{
    "pdfPrinterProvider", [](Ref) { return std::shared_ptr<PdfPrintInterface>(std::make_shared<SystemPdfPrinter>()); }};

// Prints every page of `pdf` on `printer`, each scaled to fit the printable area. False,
// with the reason in `error`, when the bytes are not a readable PDF or the printer fails.
bool printPdfDocument(const QByteArray& pdf, QPrinter& printer, QString* error = nullptr);

// Prints finished bytes: the same bytes whatever format the dialog asks for.
QCoro::Task<bool> printPrebuiltPdf(QByteArray pdf, QString name, PdfPageFormat format, PdfPrintInterface& printing);

// Prints a document laid out by the caller, for A4 with 2 cm margins.
QCoro::Task<bool> printPdfFromLayout(QString name, PdfLayoutCallback onLayout, PdfPrintInterface& printing);

}  // namespace calvora
