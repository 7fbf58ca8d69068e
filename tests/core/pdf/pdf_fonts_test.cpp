#include "core/pdf/pdf_fonts.h"

#include "core/async/run_task.h"
#include "core/state/provider_container.h"
#include "pdf_test_support.h"

#include <QFile>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <stdexcept>

namespace calvora {
namespace {

using testing::PdfLogCapture;

QByteArray shippedFont(const QString& name) {
    QFile file(testing::buildDataDirectory() + QStringLiteral("/assets/fonts/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Serves assets from a table and counts the reads of each path; a path missing from the
// table cannot be read.
class TableReader {
public:
    QHash<QString, QByteArray> files;
    QHash<QString, int> reads;

    PdfFonts::AssetReader reader() {
        return [this](const QString& path) -> QByteArray {
            reads[path] += 1;
            if (!files.contains(path))
                throw std::runtime_error("No such file or directory");
            return files.value(path);
        };
    }
};

const PdfFontAssets kAssets{QStringLiteral("fonts/regular.ttf"),
                            QStringLiteral("fonts/bold.ttf"),
                            QStringLiteral("fonts/italic.ttf"),
                            QStringLiteral("fonts/bold-italic.ttf"),
                            {QStringLiteral("fonts/hebrew.ttf"), QStringLiteral("fonts/arabic.ttf")}};

class PdfFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        regular = shippedFont(QStringLiteral("DejaVuSans.ttf"));
        bold = shippedFont(QStringLiteral("DejaVuSans-Bold.ttf"));
        italic = shippedFont(QStringLiteral("DejaVuSans-Oblique.ttf"));
        boldItalic = shippedFont(QStringLiteral("DejaVuSans-BoldOblique.ttf"));
        ASSERT_FALSE(regular.isEmpty()) << "the shipped fonts are missing from "
                                        << qPrintable(testing::buildDataDirectory());
    }

    QByteArray regular, bold, italic, boldItalic;
};

TEST_F(PdfFontsTest, TheShippedFontsMakeTheTheme) {
    PdfFonts fonts(PdfFonts::directoryReader(testing::buildDataDirectory()));
    const PdfTheme theme = runTask(fonts.loadTheme());
    ASSERT_FALSE(theme.isDefault());
    EXPECT_EQ(theme.base->family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(theme.base->weight, int(QFont::Normal));
    EXPECT_EQ(theme.bold->weight, int(QFont::Bold));
    EXPECT_NE(theme.italic->style, QFont::StyleNormal);
    EXPECT_EQ(theme.boldItalic->weight, int(QFont::Bold));
    EXPECT_NE(theme.boldItalic->style, QFont::StyleNormal);
    EXPECT_TRUE(theme.fallbacks.isEmpty());
    EXPECT_EQ(QFontInfo(theme.boldFont(12)).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(QFontInfo(theme.boldFont(12)).bold());
}

TEST_F(PdfFontsTest, MissingStylesFallBackInTheirOrder) {
    struct Case {
        bool bold, italic, boldItalic;
        // Which file the bold, italic and bold-italic roles end up with.
        const char* expected[3];
    };
    const Case cases[] = {
        {true, true, true, {"bold", "italic", "boldItalic"}},
        {false, true, false, {"regular", "italic", "italic"}},
        {true, false, false, {"bold", "regular", "bold"}},
        {false, false, false, {"regular", "regular", "regular"}},
    };
    for (const Case& c : cases) {
        TableReader table;
        table.files.insert(kAssets.regular, regular);
        if (c.bold)
            table.files.insert(kAssets.bold, bold);
        if (c.italic)
            table.files.insert(kAssets.italic, italic);
        if (c.boldItalic)
            table.files.insert(kAssets.boldItalic, boldItalic);
        PdfFonts fonts(table.reader(), kAssets);
        const PdfTheme theme = runTask(fonts.loadTheme());
        ASSERT_FALSE(theme.isDefault());

        auto nameOf = [&](const PdfFont& font) -> std::string {
            if (font.weight == int(QFont::Bold) && font.style != QFont::StyleNormal)
                return "boldItalic";
            if (font.weight == int(QFont::Bold))
                return "bold";
            if (font.style != QFont::StyleNormal)
                return "italic";
            return "regular";
        };
        EXPECT_EQ(nameOf(*theme.bold), c.expected[0]);
        EXPECT_EQ(nameOf(*theme.italic), c.expected[1]);
        EXPECT_EQ(nameOf(*theme.boldItalic), c.expected[2]);
    }
}

TEST_F(PdfFontsTest, APlaceholderTextIsRejectedWithItsTag) {
    TableReader table;
    table.files.insert(kAssets.regular, regular);
    table.files.insert(kAssets.bold, QByteArray("This file stands in for the bold font until it is bought.\n"));
    table.files.insert(kAssets.italic, QByteArray("tiny"));  // under 12 bytes: no font, no log line
    PdfFonts fonts(table.reader(), kAssets);

    PdfLogCapture log;
    const PdfTheme theme = runTask(fonts.loadTheme());
    EXPECT_EQ(*theme.bold, *theme.base);
    EXPECT_EQ(*theme.italic, *theme.base);
    const QStringList expected{
        QStringLiteral(
            "PdfFonts: fonts/bold.ttf is not a font (58 bytes, tag 0x54686973) \u2014 using the built-in font"),
        QStringLiteral("PdfFonts: failed to load fonts/bold-italic.ttf: No such file or directory"),
        QStringLiteral("PdfFonts: failed to load fonts/hebrew.ttf: No such file or directory"),
        QStringLiteral("PdfFonts: failed to load fonts/arabic.ttf: No such file or directory"),
    };
    EXPECT_EQ(PdfLogCapture::lines(), expected);
}

TEST_F(PdfFontsTest, FontsAreReadOnceAndFailedRolesAreRetried) {
    TableReader table;
    table.files.insert(kAssets.regular, regular);
    table.files.insert(kAssets.fallbacks[1], regular);  // the Arabic fall-back loads, the Hebrew one does not
    PdfFonts fonts(table.reader(), kAssets);

    PdfTheme theme = runTask(fonts.loadTheme());
    EXPECT_EQ(theme.fallbacks.size(), 1);
    table.files.insert(kAssets.bold, bold);
    table.files.insert(kAssets.fallbacks[0], regular);
    theme = runTask(fonts.loadTheme());
    EXPECT_EQ(theme.bold->weight, int(QFont::Bold)) << "the bold role is tried again";
    EXPECT_EQ(theme.fallbacks.size(), 1) << "the fall-back list is decided once";

    EXPECT_EQ(table.reads.value(kAssets.regular), 1);
    EXPECT_EQ(table.reads.value(kAssets.bold), 2);
    EXPECT_EQ(table.reads.value(kAssets.italic), 2);
    EXPECT_EQ(table.reads.value(kAssets.fallbacks[0]), 1);
    EXPECT_EQ(table.reads.value(kAssets.fallbacks[1]), 1);
}

// Each program's fonts come from its own source: making another does not make the first
// forget or re-read its fonts, and a font both read is registered with the font database once.
TEST_F(PdfFontsTest, EachSourceKeepsItsOwnFonts) {
    TableReader firstTable;
    firstTable.files.insert(kAssets.regular, regular);
    TableReader secondTable;
    secondTable.files.insert(kAssets.regular, bold);
    secondTable.files.insert(kAssets.bold, regular);
    PdfFonts first(firstTable.reader(), kAssets);
    const PdfTheme firstTheme = runTask(first.loadTheme());
    PdfFonts second(secondTable.reader(), kAssets);
    const PdfTheme secondTheme = runTask(second.loadTheme());
    EXPECT_EQ(secondTheme.base->weight, int(QFont::Bold));
    EXPECT_EQ(secondTheme.bold->fontId, firstTheme.base->fontId) << "the same data is registered once";

    const PdfTheme again = runTask(first.loadTheme());
    EXPECT_EQ(again.base->weight, int(QFont::Normal)) << "the first source keeps its own regular font";
    EXPECT_EQ(*again.bold, *again.base);
    EXPECT_EQ(firstTable.reads.value(kAssets.regular), 1);

    ProviderContainer container;
    ProviderContainer other;
    EXPECT_NE(container.read(pdfFontsProvider), other.read(pdfFontsProvider)) << "each container has its own";
}

TEST_F(PdfFontsTest, WithoutARegularFontTheDefaultThemeIsUsed) {
    TableReader table;
    table.files.insert(kAssets.bold, bold);
    table.files.insert(kAssets.fallbacks[0], regular);
    PdfFonts fonts(table.reader(), kAssets);
    PdfLogCapture log;
    const PdfTheme theme = runTask(fonts.loadTheme());
    EXPECT_TRUE(theme.isDefault());
    EXPECT_FALSE(theme.bold.has_value());
    EXPECT_TRUE(theme.fallbacks.isEmpty());
    EXPECT_TRUE(theme.boldFont(11).bold());
    EXPECT_EQ(theme.baseFont(11).pointSizeF(), 11.0);
}

TEST_F(PdfFontsTest, FontTagsThatAreAccepted) {
    // Each accepted tag passes the check; garbage behind it is then refused by the font
    // database, which is a load failure rather than "not a font".
    for (const char* tag : {"true", "OTTO", "ttcf"}) {
        TableReader table;
        table.files.insert(kAssets.regular, QByteArray(tag) + QByteArray(40, '\x01'));
        PdfFonts fonts(table.reader(), kAssets);
        PdfLogCapture log;
        EXPECT_TRUE(runTask(fonts.loadTheme()).isDefault());
        ASSERT_FALSE(PdfLogCapture::lines().isEmpty());
        EXPECT_TRUE(
            PdfLogCapture::lines().first().startsWith(QStringLiteral("PdfFonts: failed to load fonts/regular.ttf")))
            << tag << ": " << qPrintable(PdfLogCapture::lines().first());
    }
}

QString codePoints(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

TEST(PdfVisualText, ReordersAndShapesRightToLeftLines) {
    struct Case {
        QString input;
        QString expected;
        const char* label;
    };
    const Case cases[] = {
        {QStringLiteral("Bancada de granito, 3 cm"), QStringLiteral("Bancada de granito, 3 cm"),
         "no right-to-left text"},
        {QString::fromUtf8("שלום"), QString::fromUtf8("םולש"), "Hebrew comes back reversed"},
        {QString::fromUtf8("(שלום) 12"), QString::fromUtf8("12 (םולש)"), "numbers and mirrored brackets"},
        {QString::fromUtf8("אב\nגד"), QString::fromUtf8("בא\nדג"), "each line on its own, in order"},
        {QString::fromUtf8("Firma שלום"), QString::fromUtf8("Firma םולש"), "a left-to-right line keeps its order"},
        // Seen, lam-alef, meem: initial seen, final lam-alef ligature, isolated meem, reversed.
        {QString::fromUtf8("سلام"), codePoints({0xFEE1, 0xFEFC, 0xFEB3}), "Arabic presentation forms"},
        // Seen and Persian yeh: the final form of Persian yeh (undotted), not Arabic yeh's.
        {QString::fromUtf8("سی"), codePoints({0xFBFD, 0xFEB3}), "Persian yeh"},
        // With both yehs the text is shaped as it is: the Arabic yeh keeps its own form.
        {QString::fromUtf8("سی سي"), codePoints({0xFEF2, 0xFEB3, 0x20, 0xFBFD, 0xFEB3}), "both yehs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfFonts::visual(c.input), c.expected) << c.label;

    EXPECT_FALSE(PdfFonts::containsRightToLeft(QStringLiteral("Ação, niño, città")));
    EXPECT_TRUE(PdfFonts::containsRightToLeft(codePoints({0x0041, 0xFB1D})));
    EXPECT_TRUE(PdfFonts::containsRightToLeft(codePoints({0xFEFF})));
    EXPECT_FALSE(PdfFonts::containsRightToLeft(codePoints({0xFB1C, 0xFE6F, 0x08FF + 1})));
}

QImage renderLine(const QString& text) {
    QImage image(240, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, 28), text);
    painter.end();
    return image;
}

TEST(PdfVisualText, DrawableTextIsDrawnByQPainterAsQtWouldDrawTheLogicalText) {
    // QPainter runs the bidirectional algorithm itself: the visual text fenced by an override
    // must come out exactly as Qt draws the logical text, not reversed a second time.
    const QString hebrew = QString::fromUtf8("שלום עולם 2024");
    const QString drawable = PdfFonts::drawableText(hebrew);
    EXPECT_EQ(drawable.front(), QChar(0x202D));
    EXPECT_EQ(drawable.back(), QChar(0x202C));
    EXPECT_EQ(renderLine(drawable), renderLine(hebrew));
    EXPECT_NE(renderLine(PdfFonts::visual(hebrew)), renderLine(hebrew)) << "without the fence it is reversed again";

    EXPECT_EQ(PdfFonts::drawableText(QStringLiteral("Plain text")), QStringLiteral("Plain text"));
    EXPECT_EQ(PdfFonts::drawableText(QString::fromUtf8("Cozinha\nשלום")),
              QString::fromUtf8("Cozinha\n") + QChar(0x202D) + QString::fromUtf8("םולש") + QChar(0x202C));
}

}  // namespace
}  // namespace calvora
