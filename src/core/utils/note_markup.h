#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <optional>

namespace calvora {

// Notes carry a small inline markup, stored as plain characters in the note text:
//   **bold**   *italic*   ==highlight==   ==green:highlight in a named colour==
// Forms nest (the content of each is parsed again) and content may span lines. There is
// no escape: a closing pair of markers always makes markup, so 2*3*4 shows 3 in italic.

// A highlight colour of the markup: its name, the background and the text colour on it.
struct NoteHighlightColor {
    QString name;
    QColor background;
    QColor text;
};

// The highlight colours in their fixed order (pattern alternatives, format-bar buttons).
// "yellow" is the default: a highlight without a name is yellow.
const QList<NoteHighlightColor>& noteHighlightColors();
// The table row of a colour name (exact, lower case); none for other names.
std::optional<NoteHighlightColor> noteHighlightColor(const QString& name);
inline const QString noteDefaultHighlight = QStringLiteral("yellow");

// A stretch of note text with one style.
struct NoteMarkupRun {
    QString text;
    bool bold = false;
    bool italic = false;
    std::optional<QString> highlight;  // a colour name

    bool operator==(const NoteMarkupRun&) const = default;
};

// A stretch of note text with the change of style it carries over the surrounding text
// (weight 700, italic, highlight background and text colour); nothing else is set, so it
// inherits the font, size and colour of whatever shows it.
struct NoteMarkupSpan {
    QString text;
    QTextCharFormat format;
};

// The styled runs of a text, each inheriting the given style (for documents).
QList<NoteMarkupRun> noteMarkupRuns(const QString& text, bool bold = false, bool italic = false,
                                    const std::optional<QString>& highlight = std::nullopt);

// The styled spans of a text (for the screen).
QList<NoteMarkupSpan> noteMarkupSpans(const QString& text);

// The text without any markup, nested forms included (for one-line previews).
QString stripNoteMarkup(const QString& text);

// A text with a selection, as the editing operations take and give it. Offsets count
// UTF-16 code units, as QString and the text widgets do.
struct NoteEdit {
    QString text;
    int start = 0;
    int end = 0;

    bool operator==(const NoteEdit&) const = default;
};

// Adds `marker` ("**" or "*") around the selection, or removes it when the selection is
// already wrapped in it. The result selects the changed stretch, so toggling twice undoes.
// A collapsed or invalid range changes nothing.
NoteEdit toggleNoteMark(const QString& text, int start, int end, const QString& marker);

// Wraps the selection in a highlight of `colorName`; a selection that is one highlight
// changes to that colour, or loses its highlight when it already has that colour.
NoteEdit applyNoteHighlight(const QString& text, int start, int end, const QString& colorName);

// The word before the colour's label in the highlight buttons' tooltips, by language code.
QString noteHighlightTooltipWord(const QString& languageCode);

}  // namespace calvora
