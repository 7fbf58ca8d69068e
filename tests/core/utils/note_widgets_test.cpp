#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "core/utils/note_editor.h"
#include "core/utils/note_format_bar.h"
#include "core/utils/note_text.h"

using namespace calvora;

namespace {

NoteFormatTexts englishTexts() {
    return {QStringLiteral("Bold"),
            QStringLiteral("Italic"),
            QStringLiteral("Highlight"),
            {QStringLiteral("Yellow"), QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Pink"),
             QStringLiteral("Red"), QStringLiteral("Purple")},
            QStringLiteral("Select text to format")};
}

void selectRange(QPlainTextEdit& field, int start, int end) {
    QTextCursor cursor(field.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    field.setTextCursor(cursor);
}

TEST(NoteText, EscapesTheNoteAndStylesMarkup) {
    NoteText text(QStringLiteral("<b>x</b> & **bold**\n==green:*it*=="));
    const QString html = text.text();
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; "))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"font-weight:700\">bold</span>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("font-style:italic;background-color:#bbf7d0;color:#14532d\">it</span>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<br>")));
    EXPECT_TRUE(text.textInteractionFlags() & Qt::TextSelectableByMouse);

    text.setNote(QStringLiteral("plain %1 text"));
    EXPECT_TRUE(text.text().contains(QStringLiteral("plain %1 text")));
    text.setMaxLines(2);
    EXPECT_LT(text.maximumHeight(), 4 * text.fontMetrics().lineSpacing());
}

TEST(NoteFormatBar, MarksUpTheSelectionAndKeepsItSelected) {
    QPlainTextEdit field;
    field.setPlainText(QStringLiteral("say hello now"));
    NoteFormatBar bar(&field, englishTexts());

    selectRange(field, 9, 4);  // selected backwards
    bar.boldButton()->click();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("say **hello** now"));
    EXPECT_EQ(field.textCursor().selectionStart(), 4);
    EXPECT_EQ(field.textCursor().selectionEnd(), 13);
    EXPECT_EQ(field.textCursor().anchor(), 4);

    bar.boldButton()->click();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("say hello now"));
    EXPECT_EQ(field.textCursor().selectedText(), QStringLiteral("hello"));

    bar.highlightButtons()[1]->click();  // green
    EXPECT_EQ(field.toPlainText(), QStringLiteral("say ==green:hello== now"));
    bar.highlightButtons()[0]->click();  // yellow
    EXPECT_EQ(field.toPlainText(), QStringLiteral("say ==hello== now"));
    bar.italicButton()->click();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("say *==hello==* now"));

    // One undo step per press.
    field.undo();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("say ==hello== now"));
}

TEST(NoteFormatBar, DoesNothingWithoutASelection) {
    QPlainTextEdit field;
    field.setPlainText(QStringLiteral("line one\nline two"));
    NoteFormatBar bar(&field, englishTexts());
    QTextCursor cursor(field.document());
    cursor.setPosition(5);
    field.setTextCursor(cursor);
    bar.boldButton()->click();
    bar.italicButton()->click();
    for (QToolButton* button : bar.highlightButtons())
        button->click();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("line one\nline two"));
    EXPECT_EQ(field.textCursor().position(), 5);
}

TEST(NoteFormatBar, WorksAcrossLinesAndOnLineFields) {
    QPlainTextEdit field;
    field.setPlainText(QStringLiteral("one\ntwo"));
    NoteFormatBar bar(&field, englishTexts());
    selectRange(field, 0, 7);
    bar.boldButton()->click();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("**one\ntwo**"));

    QLineEdit line(QStringLiteral("a b c"));
    NoteFormatBar lineBar(&line, englishTexts());
    line.setSelection(2, 1);
    lineBar.highlightButtons()[4]->click();  // red
    EXPECT_EQ(line.text(), QStringLiteral("a ==red:b== c"));
    EXPECT_EQ(line.selectionStart(), 2);
    EXPECT_EQ(line.selectedText(), QStringLiteral("==red:b=="));
    line.deselect();
    lineBar.italicButton()->click();
    EXPECT_EQ(line.text(), QStringLiteral("a ==red:b== c"));
}

TEST(NoteFormatBar, TooltipsFromTheGivenTexts) {
    QPlainTextEdit field;
    NoteFormatBar bar(&field, englishTexts());
    EXPECT_EQ(bar.boldButton()->toolTip(), QStringLiteral("Bold"));
    EXPECT_EQ(bar.italicButton()->toolTip(), QStringLiteral("Italic"));
    ASSERT_EQ(bar.highlightButtons().size(), 6);
    EXPECT_EQ(bar.highlightButtons()[0]->toolTip(), QStringLiteral("Highlight: Yellow"));
    EXPECT_EQ(bar.highlightButtons()[5]->toolTip(), QStringLiteral("Highlight: Purple"));
    EXPECT_GE(bar.boldButton()->minimumWidth(), 34);
}

TEST(NoteEditor, MaxLengthKeepsWhatFitsAndSparesTheFormatBar) {
    NoteEditorOptions options;
    options.hintText = QStringLiteral("Note");
    options.minLines = 2;
    options.maxLines = 4;
    options.maxLength = 10;
    NoteEditor editor(englishTexts(), options);
    EXPECT_EQ(editor.field()->placeholderText(), QStringLiteral("Note"));
    EXPECT_LT(editor.field()->minimumHeight(), editor.field()->maximumHeight());

    editor.setText(QStringLiteral("abcdef"));
    QTextCursor cursor(editor.field()->document());
    cursor.setPosition(3);
    editor.field()->setTextCursor(cursor);
    editor.field()->insertPlainText(QStringLiteral("123456789"));
    // Only the four characters that fit are kept; the text around them is untouched.
    EXPECT_EQ(editor.text(), QStringLiteral("abc1234def"));
    EXPECT_EQ(editor.field()->textCursor().position(), 7);

    // Full: typing adds nothing.
    QTest::keyClicks(editor.field(), QStringLiteral("zz"));
    EXPECT_EQ(editor.text(), QStringLiteral("abc1234def"));

    // The format bar may go past the limit: cutting the note would lose text.
    selectRange(*editor.field(), 0, 3);
    editor.formatBar()->toggleBold();
    EXPECT_EQ(editor.text(), QStringLiteral("**abc**1234def"));
}

}  // namespace
