#include "core/pdf/pdf_print_helper.h"

#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWidget>

#include <QCoroSignal>

#include <algorithm>
#include <exception>

namespace calvora {

namespace {

// Pages are rasterised for the printer at no more than this, so a high-resolution printer
// does not need hundreds of megabytes per page.
constexpr int kMaxPrintDpi = 300;

QCoro::Task<QByteArray> prebuiltBytes(QByteArray pdf) {
    co_return pdf;
}

void setPrintError(QString* error, const QString& text) {
    if (error != nullptr)
        *error = text;
}

}  // namespace

bool printPdfDocument(const QByteArray& pdf, QPrinter& printer, QString* error) {
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        setPrintError(error, QStringLiteral("cannot hold the document for printing: ") + file.errorString());
        return false;
    }
    file.close();

    QPdfDocument document;
    if (document.load(file.fileName()) != QPdfDocument::Error::None || document.pageCount() <= 0) {
        setPrintError(error, QStringLiteral("the document is not a readable PDF"));
        return false;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        setPrintError(error, QStringLiteral("the printer cannot be opened"));
        return false;
    }
    const int dpi = std::min(printer.resolution(), kMaxPrintDpi);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !printer.newPage()) {
            painter.end();
            setPrintError(error, QStringLiteral("the printer refused a new page"));
            return false;
        }
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels(qMax(1, qRound(points.width() * dpi / 72.0)), qMax(1, qRound(points.height() * dpi / 72.0)));
        const QImage image = document.render(page, pixels);
        if (image.isNull()) {
            painter.end();
            setPrintError(error, QStringLiteral("page %1 cannot be rendered").arg(page + 1));
            return false;
        }
        const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
        QSizeF target = points;
        target.scale(area.size(), Qt::KeepAspectRatio);
        const QRectF placed(QPointF((area.width() - target.width()) / 2.0, (area.height() - target.height()) / 2.0),
                            target);
        painter.drawImage(placed, image);
    }
    painter.end();
    return true;
}

QCoro::Task<bool> SystemPdfPrinter::layoutPdf(QString name, PdfPageFormat format, PdfLayoutCallback onLayout) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    applyPageFormat(printer, format);

    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowTitle(name);
    dialog->open();
    auto answered = qCoro(dialog.data(), &QDialog::finished);
    const int result = co_await answered;
    if (dialog)
        dialog->deleteLater();
    if (result != QDialog::Accepted || !onLayout)
        co_return false;

    QByteArray bytes;
    try {
        auto layout = onLayout(format);
        bytes = co_await layout;
    } catch (const std::exception& error) {
        qDebug().noquote()
            << QStringLiteral("[Printing] layout of \"%1\" failed: %2").arg(name, QString::fromUtf8(error.what()));
        co_return false;
    }
    QString error;
    if (!printPdfDocument(bytes, printer, &error)) {
        qDebug().noquote() << QStringLiteral("[Printing] \"%1\" not printed: %2").arg(name, error);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> printPrebuiltPdf(QByteArray pdf, QString name, PdfPageFormat format, PdfPrintInterface& printing) {
    PdfLayoutCallback sameBytes = [pdf](PdfPageFormat) { return prebuiltBytes(pdf); };
    auto printed = printing.layoutPdf(std::move(name), format, std::move(sameBytes));
    const bool result = co_await printed;
    co_return result;
}

QCoro::Task<bool> printPdfFromLayout(QString name, PdfLayoutCallback onLayout, PdfPrintInterface& printing) {
    auto printed = printing.layoutPdf(std::move(name), PdfPageFormat::a4(), std::move(onLayout));
    const bool result = co_await printed;
    co_return result;
}

}  // namespace calvora
