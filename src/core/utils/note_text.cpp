#include "core/utils/note_text.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>

#include "core/utils/note_markup.h"

namespace calvora {

NoteText::NoteText(const QString& note, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setNote(note);
}

void NoteText::setNote(const QString& note) {
    m_note = note;
    setText(noteHtml(note));
}

void NoteText::setMaxLines(int lines) {
    m_maxLines = qMax(0, lines);
    applyMaxLines();
}

void NoteText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyMaxLines();
}

void NoteText::applyMaxLines() {
    if (m_maxLines <= 0) {
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const QMargins margins = contentsMargins();
    setMaximumHeight(fontMetrics().lineSpacing() * m_maxLines + margins.top() + margins.bottom() + 2 * margin());
}

QString NoteText::noteHtml(const QString& note) {
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const NoteMarkupSpan& span : noteMarkupSpans(note)) {
        QStringList style;
        if (span.format.fontWeight() >= QFont::Bold)
            style << QStringLiteral("font-weight:700");
        if (span.format.fontItalic())
            style << QStringLiteral("font-style:italic");
        if (span.format.hasProperty(QTextFormat::BackgroundBrush))
            style << QStringLiteral("background-color:%1").arg(span.format.background().color().name(QColor::HexRgb));
        if (span.format.hasProperty(QTextFormat::ForegroundBrush))
            style << QStringLiteral("color:%1").arg(span.format.foreground().color().name(QColor::HexRgb));
        QString escaped = span.text.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        if (style.isEmpty())
            html += escaped;
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style.join(u';'), escaped);
    }
    html += QStringLiteral("</span>");
    return html;
}

}  // namespace calvora
