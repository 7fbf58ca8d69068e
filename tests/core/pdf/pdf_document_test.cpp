#include "core/pdf/pdf_fonts.h"
#include "core/pdf/pdf_page_format.h"
#include "core/pdf/pdf_print_helper.h"
#include "core/pdf/pdf_raw_image.h"

#include "core/async/run_task.h"
#include "core/state/state.h"
#include "pdf_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calvora {
namespace {

using testing::PdfLogCapture;
using testing::runPdfTool;

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 3 by 2 picture with a half-transparent pixel.
QImage samplePicture() {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(1, 0, QColor(200, 100, 50, 128));
    image.setPixelColor(2, 1, QColor(255, 255, 255, 0));
    return image;
}

TEST(PdfPageFormat, A4WithTwoCentimetreMargins) {
    const PdfPageFormat a4 = PdfPageFormat::a4();
    EXPECT_NEAR(a4.width, 595.275590551181, 1e-9);
    EXPECT_NEAR(a4.height, 841.8897637795275, 1e-9);
    for (double margin : {a4.marginLeft, a4.marginTop, a4.marginRight, a4.marginBottom})
        EXPECT_NEAR(margin, 56.69291338582677, 1e-9);
    const QPageLayout layout = a4.pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);

    const PdfPageFormat wide{a4.height, a4.width, 0, 0, 0, 0};
    EXPECT_EQ(wide.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(wide.pageLayout().fullRect(QPageLayout::Point).width(), a4.height, 0.5);
}

TEST(PdfImages, JpegDataIsKeptAsItIs) {
    const QByteArray jpeg = encoded(samplePicture(), "JPG");
    ASSERT_TRUE(isJpegData(jpeg));
    const PdfImage image = runTask(pdfImageFromBytes(jpeg));
    EXPECT_EQ(image.kind(), PdfImage::Kind::Memory);
    EXPECT_EQ(image.bytes(), jpeg);
    EXPECT_EQ(image.toImage().size(), QSize(3, 2));

    EXPECT_FALSE(isJpegData(QByteArray("\xFF\xD8\xFF", 3))) << "three bytes alone are not a JPEG file";
    EXPECT_TRUE(isJpegData(QByteArray("\xFF\xD8\xFF\xE0", 4)));
}

TEST(PdfImages, OtherFormatsBecomeStraightRgbaPixels) {
    for (const char* format : {"PNG", "BMP"}) {
        const PdfImage image = runTask(pdfImageFromBytes(encoded(samplePicture(), format)));
        ASSERT_EQ(image.kind(), PdfImage::Kind::Raw) << format;
        EXPECT_EQ(image.width(), 3);
        EXPECT_EQ(image.height(), 2);
        ASSERT_EQ(image.bytes().size(), 3 * 2 * 4);
        auto pixel = [&](int x, int y) {
            const auto* p = reinterpret_cast<const quint8*>(image.bytes().constData()) + (y * 3 + x) * 4;
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(pixel(0, 0), (std::vector<int>{10, 20, 30, 255})) << format;
        if (QByteArray(format) == "PNG") {
            EXPECT_EQ(pixel(1, 0), (std::vector<int>{200, 100, 50, 128})) << "not premultiplied";
            EXPECT_EQ(pixel(2, 1)[3], 0);
        }
        EXPECT_EQ(image.toImage().pixelColor(0, 1), QColor(10, 20, 30));
    }
}

TEST(PdfImages, UndecodableBytesAreKeptWithALogLine) {
    for (const QByteArray& bytes : {QByteArray("\xFF\xD8\xFF", 3), QByteArray("not an image at all"), QByteArray()}) {
        PdfLogCapture log;
        const PdfImage image = runTask(pdfImageFromBytes(bytes));
        EXPECT_EQ(image.kind(), PdfImage::Kind::Memory);
        EXPECT_EQ(image.bytes(), bytes);
        // The image codec may add warnings of its own; ours is one line.
        const QStringList ours = PdfLogCapture::lines().filter(
            QStringLiteral("pdfImageFromBytes: native decode failed, using MemoryImage: "));
        EXPECT_EQ(ours.size(), 1) << qPrintable(PdfLogCapture::lines().join(QLatin1Char('|')));
    }
    EXPECT_TRUE(PdfImage::raw(2, 2, QByteArray(3, 'x')).toImage().isNull()) << "pixels of the wrong size";
}

// Writes a two-page A4 document with the shipped fonts, a right-to-left line and a picture.
QString writeSampleDocument(const QString& path) {
    PdfFonts fonts(PdfFonts::directoryReader(testing::buildDataDirectory()));
    const PdfTheme theme = runTask(fonts.loadTheme());
    const PdfImage picture = runTask(pdfImageFromBytes(encoded(samplePicture().scaled(30, 20), "PNG")));
    const PdfImage photo = runTask(pdfImageFromBytes(encoded(samplePicture().scaled(40, 24), "JPG")));

    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Quote Q-1042"));
    writer.setResolution(300);
    if (!applyPageFormat(writer, PdfPageFormat::a4()))
        return QStringLiteral("page format refused");
    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("cannot open the writer");
    const double dotsPerPoint = writer.resolution() / 72.0;
    painter.setFont(theme.boldFont(16));
    painter.drawText(QPointF(0, 20 * dotsPerPoint), QStringLiteral("Quote Q-1042 for Ana Souza"));
    painter.setFont(theme.baseFont(11));
    painter.drawText(QPointF(0, 50 * dotsPerPoint), QStringLiteral("Granite countertop, 42.5 sq ft"));
    painter.drawText(QPointF(0, 70 * dotsPerPoint), PdfFonts::drawableText(QString::fromUtf8("שיש אבן")));
    drawPdfImage(painter, QRectF(0, 90 * dotsPerPoint, 60 * dotsPerPoint, 40 * dotsPerPoint), picture);
    drawPdfImage(painter, QRectF(0, 140 * dotsPerPoint, 80 * dotsPerPoint, 48 * dotsPerPoint), photo);
    writer.newPage();
    painter.setFont(theme.italicFont(11));
    painter.drawText(QPointF(0, 20 * dotsPerPoint), QStringLiteral("Terms and conditions"));
    painter.end();
    return {};
}

TEST(PdfDocument, TextIsSearchableFontsAreEmbeddedAndPagesAreA4) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("quote.pdf"));
    ASSERT_EQ(writeSampleDocument(path), QString());

    const QString text =
        runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Quote Q-1042 for Ana Souza"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Granite countertop, 42.5 sq ft")));
    EXPECT_TRUE(text.contains(QStringLiteral("Terms and conditions")));
    EXPECT_TRUE(text.contains(QChar(0x05E9))) << "the Hebrew letters are text, not pictures";

    const QString info = runPdfTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << qPrintable(info);
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("Quote Q-1042")));

    // Every font is embedded (the "emb" column), and they are the shipped ones.
    const QStringList fonts =
        runPdfTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts) {
        EXPECT_TRUE(line.contains(QStringLiteral("DejaVuSans"))) << qPrintable(line);
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7);
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "not embedded: " << qPrintable(line);
    }

    const QString images = runPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    // The PNG's pixels are kept without loss (flate, "image"), the JPEG stays a JPEG.
    EXPECT_TRUE(
        images.contains(QRegularExpression(QStringLiteral("\\bimage\\s+30\\s+20\\s+rgb\\s+3\\s+8\\s+image\\b"))))
        << qPrintable(images);
    EXPECT_TRUE(images.contains(QRegularExpression(QStringLiteral("\\bimage\\s+40\\s+24\\s+rgb\\s+3\\s+8\\s+jpeg\\b"))))
        << qPrintable(images);
}

// A printing interface that answers like a dialog the user confirmed, asking the layout
// for `asked` whatever format it was given.
class FakePrinting final : public PdfPrintInterface {
public:
    std::optional<PdfPageFormat> asked;
    QString name;
    std::optional<PdfPageFormat> given;
    QByteArray laidOut;

    QCoro::Task<bool> layoutPdf(QString documentName, PdfPageFormat format, PdfLayoutCallback onLayout) override {
        name = documentName;
        given = format;
        auto layout = onLayout(asked.value_or(format));
        laidOut = co_await layout;
        co_return true;
    }
};

TEST(PdfPrinting, PrebuiltBytesGoOutUnchangedWhateverTheFormat) {
    FakePrinting printing;
    printing.asked = PdfPageFormat{612, 792, 36, 36, 36, 36};  // the user picked Letter
    const QByteArray pdf("%PDF-1.4 finished document");
    EXPECT_TRUE(runTask(printPrebuiltPdf(pdf, QStringLiteral("Invoice 7"), PdfPageFormat::a4(), printing)));
    EXPECT_EQ(printing.name, QStringLiteral("Invoice 7"));
    EXPECT_EQ(printing.given, PdfPageFormat::a4());
    EXPECT_EQ(printing.laidOut, pdf);
}

TEST(PdfPrinting, LayoutCallbacksAreAskedForA4) {
    FakePrinting printing;
    std::optional<PdfPageFormat> seen;
    PdfLayoutCallback layout = [&seen](PdfPageFormat format) -> QCoro::Task<QByteArray> {
        seen = format;
        return [](QByteArray bytes) -> QCoro::Task<QByteArray> { co_return bytes; }(QByteArray("laid out"));
    };
    EXPECT_TRUE(runTask(printPdfFromLayout(QStringLiteral("Report"), layout, printing)));
    EXPECT_EQ(seen, PdfPageFormat::a4());
    EXPECT_EQ(printing.laidOut, QByteArray("laid out"));
}

TEST(PdfPrinting, EachContainerKeepsOnePrinterAndTestsReplaceIt) {
    ProviderContainer first;
    ProviderContainer second;
    const std::shared_ptr<PdfPrintInterface> printer = first.read(pdfPrinterProvider);
    ASSERT_NE(printer, nullptr);
    EXPECT_NE(dynamic_cast<SystemPdfPrinter*>(printer.get()), nullptr);
    EXPECT_EQ(first.read(pdfPrinterProvider), printer);
    EXPECT_NE(second.read(pdfPrinterProvider), printer) << "no printer shared between containers";

    auto recording = std::make_shared<FakePrinting>();
    ContainerOptions options;
    options.overrides.push_back(pdfPrinterProvider.overrideWithValue(recording));
    ProviderContainer overridden(options);
    const std::shared_ptr<PdfPrintInterface> replaced = overridden.read(pdfPrinterProvider);
    EXPECT_EQ(replaced, recording);
    EXPECT_TRUE(
        runTask(printPrebuiltPdf(QByteArray("%PDF"), QStringLiteral("Slab sheet"), PdfPageFormat::a4(), *replaced)));
    EXPECT_EQ(recording->name, QStringLiteral("Slab sheet"));
}

TEST(PdfPrinting, CancellingTheSystemDialogPrintsNothing) {
    bool laidOut = false;
    PdfLayoutCallback layout = [&laidOut](PdfPageFormat) -> QCoro::Task<QByteArray> {
        laidOut = true;
        return [](QByteArray bytes) -> QCoro::Task<QByteArray> { co_return bytes; }(QByteArray("%PDF"));
    };
    ProviderContainer container;
    const std::shared_ptr<PdfPrintInterface> printer = container.read(pdfPrinterProvider);
    auto task = printer->layoutPdf(QStringLiteral("Quote Q-1042"), PdfPageFormat::a4(), layout);
    QPrintDialog* dialog = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QPrintDialog*>(widget); found && found->isVisible())
                dialog = found;
        }
        return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quote Q-1042"));
    EXPECT_EQ(dialog->printer()->docName(), QStringLiteral("Quote Q-1042"));
    EXPECT_EQ(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    dialog->reject();
    EXPECT_FALSE(runTask(std::move(task)));
    EXPECT_FALSE(laidOut);
}

TEST(PdfPrinting, EveryPageReachesThePrinter) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString source = directory.filePath(QStringLiteral("source.pdf"));
    ASSERT_EQ(writeSampleDocument(source), QString());
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();

    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(directory.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(applyPageFormat(printer, PdfPageFormat::a4()));
    QString error;
    ASSERT_TRUE(printPdfDocument(pdf, printer, &error)) << qPrintable(error);
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), {directory.filePath(QStringLiteral("printed.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << qPrintable(info);

    QPrinter unused(QPrinter::ScreenResolution);
    unused.setOutputFormat(QPrinter::PdfFormat);
    unused.setOutputFileName(directory.filePath(QStringLiteral("never.pdf")));
    EXPECT_FALSE(printPdfDocument(QByteArray("<html>not a pdf</html>"), unused, &error));
    EXPECT_EQ(error, QStringLiteral("the document is not a readable PDF"));
    EXPECT_FALSE(QFile::exists(directory.filePath(QStringLiteral("never.pdf"))));
}

}  // namespace
}  // namespace calvora
