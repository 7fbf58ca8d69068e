#pragma once

#include <QString>
#include <QWidget>

#include "core/utils/note_format_bar.h"

class QPlainTextEdit;

namespace calvora {

struct NoteEditorOptions {
    QString hintText;
    int minLines = 0;  // 0: one line
    int maxLines = 1;
    int maxLength = 0;  // 0: no limit
};

// A note field with the format bar above it. The field takes the focus when first shown
// and its height follows the line limits.
//
// A maximum length (0: none) limits what the user types or pastes: of an insertion that
// would pass it, only the leading characters that fit are kept, and the text around it is
// never touched. Markup added by the format bar is not counted against it, so a press
// never cuts the note.
class NoteEditor : public QWidget {
    Q_OBJECT

public:
    explicit NoteEditor(const NoteFormatTexts& texts, const NoteEditorOptions& options = {}, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return m_field; }
    NoteFormatBar* formatBar() const { return m_bar; }

    QString text() const;
    void setText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyLines();
    void limitInsertion(int position, int removed, int added);

    NoteEditorOptions m_options;
    QPlainTextEdit* m_field = nullptr;
    NoteFormatBar* m_bar = nullptr;
    bool m_focused = false;
    bool m_unlimited = false;
};

}  // namespace calvora
