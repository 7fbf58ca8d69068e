#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "core/utils/note_markup.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace calvora {

// The words of the format bar, from the text catalogue of the screen that shows it.
struct NoteFormatTexts {
    QString bold;                // tooltip of the bold button
    QString italic;              // tooltip of the italic button
    QString highlight;           // "Highlight", before each colour's label
    QStringList colorLabels;     // one per highlight colour, in table order
    QString selectTextToFormat;  // the hint after the buttons

    // From a catalogue with the getters bold, italic, selectTextToFormat and colorYellow …
    // colorPurple; the highlight word follows the language code.
    template <class Catalogue>
    static NoteFormatTexts from(const Catalogue& texts, const QString& languageCode) {
        return {texts.bold(),
                texts.italic(),
                noteHighlightTooltipWord(languageCode),
                {texts.colorYellow(), texts.colorGreen(), texts.colorBlue(), texts.colorPink(), texts.colorRed(),
                 texts.colorPurple()},
                texts.selectTextToFormat()};
    }
};

// Marks up the selection of a text field: bold, italic and one button per highlight
// colour, in a centred wrapping row, then the hint text. The markup goes into the text at
// once and the marked stretch stays selected, so a second press undoes the first. Without
// a selection the buttons do nothing.
class NoteFormatBar : public QWidget {
    Q_OBJECT

public:
    NoteFormatBar(QPlainTextEdit* field, const NoteFormatTexts& texts, QWidget* parent = nullptr);
    NoteFormatBar(QLineEdit* field, const NoteFormatTexts& texts, QWidget* parent = nullptr);

    void setTexts(const NoteFormatTexts& texts);

    QToolButton* boldButton() const { return m_bold; }
    QToolButton* italicButton() const { return m_italic; }
    // One per highlight colour, in table order.
    const QList<QToolButton*>& highlightButtons() const { return m_highlights; }

    void toggleBold();
    void toggleItalic();
    void applyHighlight(const QString& colorName);

signals:
    // Around each change the bar makes to the field's text.
    void formatStarted();
    void formatFinished();

private:
    using NoteOperation = std::function<NoteEdit(const QString&, int, int)>;

    void build();
    void apply(const NoteOperation& operation);

    QPointer<QPlainTextEdit> m_plainField;
    QPointer<QLineEdit> m_lineField;
    QToolButton* m_bold = nullptr;
    QToolButton* m_italic = nullptr;
    QList<QToolButton*> m_highlights;
    QLabel* m_hint = nullptr;
    NoteFormatTexts m_texts;
};

}  // namespace calvora
