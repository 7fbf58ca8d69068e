#pragma once

// The one set of fonts of the program's PDF documents, and the text form that right-to-left
// scripts (Hebrew, Arabic, Persian) need in them.
//
// Document generators call loadTheme() when they start a document and pass user texts
// (a company's name and address, a client's note) through visual() or, when drawing with
// QPainter, through drawableText().
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include "core/state/providers.h"

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// A font file registered with the font database for the documents.
struct PdfFont {
    int fontId = -1;
    QString family;
    QString styleName;
    int weight = QFont::Normal;
    QFont::Style style = QFont::StyleNormal;

    // The font at `pointSize`, falling back to `fallbackFamilies` for characters it lacks.
    QFont font(double pointSize = 10.0, const QStringList& fallbackFamilies = {}) const;

    friend bool operator==(const PdfFont&, const PdfFont&) = default;
};

// The fonts of one document.
struct PdfTheme {
    // Absent in the writer's default theme (the system's own fonts).
    std::optional<PdfFont> base;
    std::optional<PdfFont> bold;
    std::optional<PdfFont> italic;
    std::optional<PdfFont> boldItalic;
    QList<PdfFont> fallbacks;

    bool isDefault() const { return !base.has_value(); }
    QStringList fallbackFamilies() const;

    // Ready-made fonts at `pointSize` with the fall-backs set; the application's default
    // font in the default theme.
    QFont baseFont(double pointSize = 10.0) const;
    QFont boldFont(double pointSize = 10.0) const;
    QFont italicFont(double pointSize = 10.0) const;
    QFont boldItalicFont(double pointSize = 10.0) const;
};

// The asset paths of the font roles.
struct PdfFontAssets {
    QString regular;
    QString bold;
    QString italic;
    QString boldItalic;
    // Fonts for scripts the regular font may lack, in the order they are tried.
    QStringList fallbacks;

    // The fonts shipped with the program (DejaVu Sans, which also covers Hebrew and Arabic).
    static PdfFontAssets shipped();
};

// The document fonts of one program: where they come from, and the ones loaded so far.
// Start-up gives the root view's container the program's own (pdfFontsProvider); tests make
// theirs on a table of assets.
class PdfFonts {
public:
    // Reads an asset by its path under the program's data directory; throws
    // std::runtime_error with the reason when it cannot.
    using AssetReader = std::function<QByteArray(const QString& assetPath)>;

    // Data files from `root`.
    static AssetReader directoryReader(QString root);

    // The shipped assets from the "data" directory beside the program.
    PdfFonts();
    PdfFonts(AssetReader reader, PdfFontAssets assets = PdfFontAssets::shipped());

    // The document theme. Each font file is read once by this source (and its data given
    // to the font database once per process); a role that failed is tried again on the next
    // call, the fall-back list is decided once. Without a regular font the writer's default
    // theme. Missing styles fall back: bold and italic to regular, bold italic to italic,
    // then bold, then regular.
    QCoro::Task<PdfTheme> loadTheme();

    // The text as it must be laid out for a writer that neither reorders nor shapes: each
    // line in visual order by the Unicode Bidirectional Algorithm, Arabic letters in their
    // contextual presentation forms, Persian yeh kept in its own shape. Text without
    // right-to-left characters is returned unchanged.
    static QString visual(const QString& text);

    // visual(), with each line that holds right-to-left characters fenced by a left-to-right
    // override, so that QPainter (which runs the bidirectional algorithm itself) draws it as
    // it stands instead of reversing it a second time.
    static QString drawableText(const QString& text);

    // True when `text` holds a right-to-left character (Hebrew, Arabic, Syriac, Thaana and
    // their presentation forms).
    static bool containsRightToLeft(const QString& text);

private:
    PdfTheme buildTheme();

    AssetReader reader_;
    PdfFontAssets assets_;
    std::optional<PdfFont> regular_;
    std::optional<PdfFont> bold_;
    std::optional<PdfFont> italic_;
    std::optional<PdfFont> boldItalic_;
    std::optional<QList<PdfFont>> fallbacks_;
};

// The program's document fonts, read from the "data" directory beside the program unless
// start-up gives its container fonts from the project's asset directory.
inline const Provider<std::shared_ptr<PdfFonts>> pdfFontsProvider{"pdfFontsProvider",
                                                                  [](Ref) { return std::make_shared<PdfFonts>(); }};

}  // namespace calvora
