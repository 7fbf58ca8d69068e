#include "core/utils/note_markup.h"

#include <QFont>
#include <QRegularExpression>

#include <algorithm>

namespace calvora {

namespace {

QString noteColorAlternatives() {
    QStringList names;
    for (const NoteHighlightColor& color : noteHighlightColors())
        names.append(color.name);
    return names.join(QLatin1Char('|'));
}

// Alternatives in priority order at one position: bold, highlight, italic. Each takes the
// shortest non-empty content; [\s\S] lets content run over line breaks.
//   1: bold content, 2: highlight colour, 3: highlight content, 4: italic content
const QRegularExpression& noteMarkupPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("\\*\\*([\\s\\S]+?)\\*\\*|==(?:(%1):)?([\\s\\S]+?)==|\\*([\\s\\S]+?)\\*")
            .arg(noteColorAlternatives()));
    return pattern;
}

// A whole selection that is one highlight; the inner part runs to the last "==".
//   1: colour, 2: inner part
const QRegularExpression& noteWholeHighlightPattern() {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("==(?:(%1):)?([\\s\\S]+)==").arg(noteColorAlternatives())));
    return pattern;
}

void appendNoteRuns(QList<NoteMarkupRun>& runs, const QString& text, bool bold, bool italic,
                    const std::optional<QString>& highlight) {
    qsizetype previousEnd = 0;
    auto matches = noteMarkupPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > previousEnd) {
            runs.append({text.mid(previousEnd, match.capturedStart() - previousEnd), bold, italic, highlight});
        }
        if (match.capturedStart(1) >= 0) {
            appendNoteRuns(runs, match.captured(1), true, italic, highlight);
        } else if (match.capturedStart(3) >= 0) {
            const QString color = match.capturedStart(2) >= 0 ? match.captured(2) : noteDefaultHighlight;
            appendNoteRuns(runs, match.captured(3), bold, italic, color);
        } else {
            appendNoteRuns(runs, match.captured(4), bold, true, highlight);
        }
        previousEnd = match.capturedEnd();
    }
    if (previousEnd < text.size())
        runs.append({text.mid(previousEnd), bold, italic, highlight});
}

QString wrapNoteHighlight(const QString& text, const QString& colorName) {
    if (colorName == noteDefaultHighlight)
        return QLatin1String("==") + text + QLatin1String("==");
    return QLatin1String("==") + colorName + QLatin1Char(':') + text + QLatin1String("==");
}

// Orders the range and rejects one outside the text.
bool noteRangeUsable(const QString& text, int& start, int& end) {
    if (start > end)
        std::swap(start, end);
    return start >= 0 && end <= text.size() && start != end;
}

}  // namespace

const QList<NoteHighlightColor>& noteHighlightColors() {
    static const QList<NoteHighlightColor> colors = {
        {QStringLiteral("yellow"), QColor::fromRgba(0xFFFEF08A), QColor::fromRgba(0xFF713F12)},
        {QStringLiteral("green"), QColor::fromRgba(0xFFBBF7D0), QColor::fromRgba(0xFF14532D)},
        {QStringLiteral("blue"), QColor::fromRgba(0xFFBFDBFE), QColor::fromRgba(0xFF1E3A8A)},
        {QStringLiteral("pink"), QColor::fromRgba(0xFFFBCFE8), QColor::fromRgba(0xFF831843)},
        {QStringLiteral("red"), QColor::fromRgba(0xFFFECACA), QColor::fromRgba(0xFF7F1D1D)},
        {QStringLiteral("purple"), QColor::fromRgba(0xFFE9D5FF), QColor::fromRgba(0xFF581C87)},
    };
    return colors;
}

std::optional<NoteHighlightColor> noteHighlightColor(const QString& name) {
    for (const NoteHighlightColor& color : noteHighlightColors()) {
        if (color.name == name)
            return color;
    }
    return std::nullopt;
}

QList<NoteMarkupRun> noteMarkupRuns(const QString& text, bool bold, bool italic,
                                    const std::optional<QString>& highlight) {
    QList<NoteMarkupRun> runs;
    appendNoteRuns(runs, text, bold, italic, highlight);
    return runs;
}

QList<NoteMarkupSpan> noteMarkupSpans(const QString& text) {
    QList<NoteMarkupSpan> spans;
    for (const NoteMarkupRun& run : noteMarkupRuns(text)) {
        QTextCharFormat format;
        if (run.bold)
            format.setFontWeight(QFont::Bold);  // 700
        if (run.italic)
            format.setFontItalic(true);
        if (run.highlight) {
            if (const auto color = noteHighlightColor(*run.highlight)) {
                format.setBackground(color->background);
                format.setForeground(color->text);
            }
        }
        spans.append({run.text, format});
    }
    return spans;
}

QString stripNoteMarkup(const QString& text) {
    QString current = text;
    while (true) {
        QString next;
        qsizetype previousEnd = 0;
        auto matches = noteMarkupPattern().globalMatch(current);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            next += QStringView(current).mid(previousEnd, match.capturedStart() - previousEnd);
            if (match.capturedStart(1) >= 0)
                next += match.captured(1);
            else if (match.capturedStart(3) >= 0)
                next += match.captured(3);
            else
                next += match.captured(4);
            previousEnd = match.capturedEnd();
        }
        next += QStringView(current).mid(previousEnd);
        // Every match removes at least two marker characters, so this ends.
        if (next == current)
            return current;
        current = next;
    }
}

NoteEdit toggleNoteMark(const QString& text, int start, int end, const QString& marker) {
    if (!noteRangeUsable(text, start, end) || marker.isEmpty())
        return {text, start, end};
    const QString selected = text.mid(start, end - start);
    QString replacement;
    if (selected.size() > 2 * marker.size() && selected.startsWith(marker) && selected.endsWith(marker)) {
        replacement = selected.mid(marker.size(), selected.size() - 2 * marker.size());
    } else {
        replacement = marker + selected + marker;
    }
    QString result = text;
    result.replace(start, end - start, replacement);
    return {result, start, start + int(replacement.size())};
}

NoteEdit applyNoteHighlight(const QString& text, int start, int end, const QString& colorName) {
    if (!noteRangeUsable(text, start, end))
        return {text, start, end};
    const QString selected = text.mid(start, end - start);
    QString replacement;
    const QRegularExpressionMatch whole = noteWholeHighlightPattern().match(selected);
    if (!whole.hasMatch()) {
        replacement = wrapNoteHighlight(selected, colorName);
    } else {
        const QString current = whole.capturedStart(1) >= 0 ? whole.captured(1) : noteDefaultHighlight;
        const QString inner = whole.captured(2);
        replacement = current == colorName ? inner : wrapNoteHighlight(inner, colorName);
    }
    QString result = text;
    result.replace(start, end - start, replacement);
    return {result, start, start + int(replacement.size())};
}

QString noteHighlightTooltipWord(const QString& languageCode) {
    if (languageCode.startsWith(QLatin1String("pt")))
        return QStringLiteral("Destacar");
    if (languageCode.startsWith(QLatin1String("es")))
        return QStringLiteral("Resaltar");
    if (languageCode.startsWith(QLatin1String("it")))
        return QStringLiteral("Evidenzia");
    return QStringLiteral("Highlight");
}

}  // namespace calvora
