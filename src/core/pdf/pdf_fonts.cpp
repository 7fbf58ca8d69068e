#include "core/pdf/pdf_fonts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/utypes.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace calvora {

namespace {

constexpr char16_t kArabicYeh = 0x064A;
constexpr char16_t kPersianYeh = 0x06CC;
constexpr char16_t kLeftToRightOverride = 0x202D;
constexpr char16_t kPopDirectionalFormatting = 0x202C;

// The fonts whose data was given to the font database, by that data.
QHash<QByteArray, PdfFont>& registeredFonts() {
    // Process-wide on purpose: Qt's font database is application-wide, so each font's data
    // is registered there once whichever document fonts read it.
    static QHash<QByteArray, PdfFont> fonts;
    return fonts;
}

bool isFontTag(quint32 tag) {
    return tag == 0x00010000u      // TrueType
           || tag == 0x74727565u   // "true": Apple TrueType
           || tag == 0x4F54544Fu   // "OTTO": OpenType with CFF outlines
           || tag == 0x74746366u;  // "ttcf": a font collection
}

std::optional<PdfFont> loadTtf(const PdfFonts::AssetReader& reader, const QString& path) {
    QByteArray bytes;
    try {
        bytes = reader(path);
    } catch (const std::exception& error) {
        qDebug().noquote()
            << QStringLiteral("PdfFonts: failed to load %1: %2").arg(path, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    if (bytes.size() < 12)
        return std::nullopt;
    const quint32 tag = qFromBigEndian<quint32>(bytes.constData());
    if (!isFontTag(tag)) {
        qDebug().noquote() << QStringLiteral(
                                  "PdfFonts: %1 is not a font (%2 bytes, tag 0x%3) \u2014 using the built-in font")
                                  .arg(path)
                                  .arg(bytes.size())
                                  .arg(QString::number(tag, 16));
        return std::nullopt;
    }
    const auto registered = registeredFonts().constFind(bytes);
    if (registered != registeredFonts().cend())
        return registered.value();
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty()) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        qDebug().noquote() << QStringLiteral("PdfFonts: failed to load %1: the font data is not readable").arg(path);
        return std::nullopt;
    }
    const QRawFont raw(bytes, 12.0);
    PdfFont font;
    font.fontId = id;
    font.family = families.first();
    font.styleName = raw.isValid() ? raw.styleName() : QString();
    font.weight = raw.isValid() ? raw.weight() : int(QFont::Normal);
    font.style = raw.isValid() ? raw.style() : QFont::StyleNormal;
    registeredFonts().insert(bytes, font);
    return font;
}

void loadSlot(const PdfFonts::AssetReader& reader, std::optional<PdfFont>& slot, const QString& path) {
    if (!slot.has_value() && !path.isEmpty())
        slot = loadTtf(reader, path);
}

bool isRightToLeft(char16_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

const UChar* icuText(const QString& text) {
    return reinterpret_cast<const UChar*>(text.utf16());
}

// Arabic letters in their contextual presentation forms, lam-alef pairs as ligatures; the
// line unchanged when the shaper fails.
QString shapeArabicLine(const QString& line) {
    const int32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = u_shapeArabic(icuText(line), int32_t(line.size()), nullptr, 0, options, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return line;
    std::vector<UChar> shaped(std::size_t(needed) + 1);
    status = U_ZERO_ERROR;
    const int32_t length =
        u_shapeArabic(icuText(line), int32_t(line.size()), shaped.data(), int32_t(shaped.size()), options, &status);
    if (U_FAILURE(status))
        return line;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(shaped.data()), length);
}

// The line in visual order, the paragraph direction taken from its first strong character;
// mirrored characters (brackets) take their mirrored form inside right-to-left runs.
QString reorderLine(const QString& line) {
    if (line.isEmpty())
        return line;
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(int32_t(line.size()), 0, &status);
    if (U_FAILURE(status))
        return line;
    QString result = line;
    ubidi_setPara(bidi, icuText(line), int32_t(line.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    if (U_SUCCESS(status)) {
        std::vector<UChar> visual(std::size_t(line.size()) * 2 + 1);
        const int32_t length =
            ubidi_writeReordered(bidi, visual.data(), int32_t(visual.size()), UBIDI_DO_MIRRORING, &status);
        if (U_SUCCESS(status))
            result = QString::fromUtf16(reinterpret_cast<const char16_t*>(visual.data()), length);
    }
    ubidi_close(bidi);
    return result;
}

}  // namespace

QFont PdfFont::font(double pointSize, const QStringList& fallbackFamilies) const {
    QFont result;
    result.setFamilies(QStringList{family} + fallbackFamilies);
    result.setWeight(QFont::Weight(weight));
    result.setStyle(style);
    result.setPointSizeF(pointSize);
    return result;
}

QStringList PdfTheme::fallbackFamilies() const {
    QStringList families;
    for (const PdfFont& font : fallbacks) {
        if (!families.contains(font.family))
            families.append(font.family);
    }
    return families;
}

namespace {

QFont themeFont(const std::optional<PdfFont>& font, const PdfTheme& theme, double pointSize) {
    if (!font.has_value()) {
        QFont fallback;
        fallback.setPointSizeF(pointSize);
        return fallback;
    }
    return font->font(pointSize, theme.fallbackFamilies());
}

}  // namespace

QFont PdfTheme::baseFont(double pointSize) const {
    return themeFont(base, *this, pointSize);
}

QFont PdfTheme::boldFont(double pointSize) const {
    QFont font = themeFont(bold, *this, pointSize);
    if (!bold.has_value())
        font.setBold(true);
    return font;
}

QFont PdfTheme::italicFont(double pointSize) const {
    QFont font = themeFont(italic, *this, pointSize);
    if (!italic.has_value())
        font.setItalic(true);
    return font;
}

QFont PdfTheme::boldItalicFont(double pointSize) const {
    QFont font = themeFont(boldItalic, *this, pointSize);
    if (!boldItalic.has_value()) {
        font.setBold(true);
        font.setItalic(true);
    }
    return font;
}

PdfFontAssets PdfFontAssets::shipped() {
    return PdfFontAssets{
        QStringLiteral("assets/fonts/DejaVuSans.ttf"),
        QStringLiteral("assets/fonts/DejaVuSans-Bold.ttf"),
        QStringLiteral("assets/fonts/DejaVuSans-Oblique.ttf"),
        QStringLiteral("assets/fonts/DejaVuSans-BoldOblique.ttf"),
        {},
    };
}

PdfFonts::AssetReader PdfFonts::directoryReader(QString root) {
    return [root = std::move(root)](const QString& assetPath) -> QByteArray {
        QFile file(QDir(root).filePath(assetPath));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        return file.readAll();
    };
}

PdfFonts::PdfFonts()
    : PdfFonts(directoryReader(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")))) {
}

PdfFonts::PdfFonts(AssetReader reader, PdfFontAssets assets) : reader_(std::move(reader)), assets_(std::move(assets)) {
}

PdfTheme PdfFonts::buildTheme() {
    loadSlot(reader_, regular_, assets_.regular);
    loadSlot(reader_, bold_, assets_.bold);
    loadSlot(reader_, italic_, assets_.italic);
    loadSlot(reader_, boldItalic_, assets_.boldItalic);
    if (!fallbacks_.has_value()) {
        QList<PdfFont> fallbacks;
        for (const QString& path : assets_.fallbacks) {
            if (std::optional<PdfFont> font = loadTtf(reader_, path))
                fallbacks.append(*font);
        }
        fallbacks_ = fallbacks;
    }

    PdfTheme theme;
    if (!regular_.has_value())
        return theme;
    theme.base = regular_;
    theme.bold = bold_ ? bold_ : regular_;
    theme.italic = italic_ ? italic_ : regular_;
    theme.boldItalic = boldItalic_ ? boldItalic_ : italic_ ? italic_ : bold_ ? bold_ : regular_;
    theme.fallbacks = *fallbacks_;
    return theme;
}

QCoro::Task<PdfTheme> PdfFonts::loadTheme() {
    PdfTheme theme = buildTheme();
    co_return theme;
}

bool PdfFonts::containsRightToLeft(const QString& text) {
    for (const QChar c : text) {
        if (isRightToLeft(c.unicode()))
            return true;
    }
    return false;
}

QString PdfFonts::visual(const QString& text) {
    if (!containsRightToLeft(text))
        return text;

    QString source = text;
    const bool persianYeh = source.contains(QChar(kPersianYeh)) && !source.contains(QChar(kArabicYeh));
    if (persianYeh)
        source.replace(QChar(kPersianYeh), QChar(kArabicYeh));

    QStringList lines = source.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = reorderLine(shapeArabicLine(line));
        if (persianYeh) {
            // The shaper only knows Arabic yeh; its four forms become Persian yeh's, which
            // keep the undotted final and isolated shapes.
            for (QChar& c : line) {
                if (c.unicode() >= 0xFEF1 && c.unicode() <= 0xFEF4)
                    c = QChar(char16_t(c.unicode() - 0x02F5));
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString PdfFonts::drawableText(const QString& text) {
    if (!containsRightToLeft(text))
        return text;
    QStringList lines = visual(text).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (containsRightToLeft(line))
            line = QChar(kLeftToRightOverride) + line + QChar(kPopDirectionalFormatting);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace calvora
