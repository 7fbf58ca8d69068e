#include "core/utils/note_editor.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace calvora {

NoteEditor::NoteEditor(const NoteFormatTexts& texts, const NoteEditorOptions& options, QWidget* parent)
    : QWidget(parent), m_options(options) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);

    m_field = new QPlainTextEdit(this);
    m_field->setPlaceholderText(options.hintText);
    m_field->setTabChangesFocus(true);
    m_bar = new NoteFormatBar(m_field, texts, this);

    layout->addWidget(m_bar);
    layout->addWidget(m_field);
    applyLines();

    connect(m_bar, &NoteFormatBar::formatStarted, this, [this] { m_unlimited = true; });
    connect(m_bar, &NoteFormatBar::formatFinished, this, [this] { m_unlimited = false; });
    connect(m_field->document(), &QTextDocument::contentsChange, this, &NoteEditor::limitInsertion);
}

QString NoteEditor::text() const {
    return m_field->toPlainText();
}

void NoteEditor::setText(const QString& text) {
    m_unlimited = true;
    m_field->setPlainText(text);
    m_unlimited = false;
}

void NoteEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_focused) {
        m_focused = true;
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

void NoteEditor::applyLines() {
    const int lineHeight = m_field->fontMetrics().lineSpacing();
    const int frame = 2 * m_field->frameWidth() + int(2 * m_field->document()->documentMargin());
    const int minLines = qMax(1, m_options.minLines);
    const int maxLines = qMax(minLines, m_options.maxLines);
    m_field->setMinimumHeight(lineHeight * minLines + frame);
    m_field->setMaximumHeight(lineHeight * maxLines + frame);
}

void NoteEditor::limitInsertion(int position, int /*removed*/, int added) {
    if (m_unlimited || m_options.maxLength <= 0 || added <= 0)
        return;
    // characterCount() includes the final paragraph separator.
    const int length = m_field->document()->characterCount() - 1;
    const int excess = length - m_options.maxLength;
    if (excess <= 0)
        return;
    const int trim = qMin(excess, added);
    m_unlimited = true;
    QTextCursor cursor(m_field->document());
    cursor.setPosition(position + added - trim);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_unlimited = false;
    // The caret goes after what was kept.
    QTextCursor caret = m_field->textCursor();
    caret.setPosition(position + added - trim);
    m_field->setTextCursor(caret);
}

}  // namespace calvora
