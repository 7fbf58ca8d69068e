#pragma once

#include <QLabel>
#include <QString>

namespace calvora {

// Shows a marked-up note as selectable rich text in the label's own font (the ambient
// style unless setFont gives another). The note is escaped, never read as HTML: a note
// holding "<b>" shows those characters.
class NoteText : public QLabel {
    Q_OBJECT

public:
    explicit NoteText(const QString& note = {}, QWidget* parent = nullptr);

    void setNote(const QString& note);
    QString note() const { return m_note; }

    // At most this many lines are shown (0: no limit); the rest is cut off.
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }

    // The rich text shown for a note.
    static QString noteHtml(const QString& note);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyMaxLines();

    QString m_note;
    int m_maxLines = 0;
};

}  // namespace calvora
