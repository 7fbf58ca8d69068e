#include "core/utils/note_format_bar.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace calvora {

namespace {

// Lays its items out in rows that wrap, each row centred across the width.
class NoteFlowLayout : public QLayout {
public:
    explicit NoteFlowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~NoteFlowLayout() override {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override {
        QSize size;
        for (const QLayoutItem* item : m_items)
            size = size.expandedTo(item->minimumSize());
        return size;
    }

private:
    int arrange(const QRect& rect, bool place) const {
        const int gap = 0;
        int y = rect.y();
        int index = 0;
        while (index < m_items.size()) {
            // Take as many items as fit on this row.
            int rowWidth = 0;
            int rowHeight = 0;
            int end = index;
            while (end < m_items.size()) {
                const QSize hint = m_items[end]->sizeHint();
                const int extra = (end == index ? 0 : gap) + hint.width();
                if (end > index && rowWidth + extra > rect.width())
                    break;
                rowWidth += extra;
                rowHeight = qMax(rowHeight, hint.height());
                ++end;
            }
            if (place) {
                int x = rect.x() + qMax(0, (rect.width() - rowWidth) / 2);
                for (int i = index; i < end; ++i) {
                    const QSize hint = m_items[i]->sizeHint();
                    m_items[i]->setGeometry(QRect(QPoint(x, y + (rowHeight - hint.height()) / 2), hint));
                    x += hint.width() + gap;
                }
            }
            y += rowHeight;
            index = end;
        }
        return y - rect.y();
    }

    QList<QLayoutItem*> m_items;
};

QIcon noteCircleIcon(const QColor& color) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1, 1, 16, 16));
    return QIcon(pixmap);
}

QToolButton* noteFormatButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setMinimumSize(34, 34);
    button->setFocusPolicy(Qt::NoFocus);  // keep the field's focus and selection
    return button;
}

}  // namespace

NoteFormatBar::NoteFormatBar(QPlainTextEdit* field, const NoteFormatTexts& texts, QWidget* parent)
    : QWidget(parent), m_plainField(field), m_texts(texts) {
    build();
}

NoteFormatBar::NoteFormatBar(QLineEdit* field, const NoteFormatTexts& texts, QWidget* parent)
    : QWidget(parent), m_lineField(field), m_texts(texts) {
    build();
}

void NoteFormatBar::build() {
    auto* layout = new NoteFlowLayout(this);

    m_bold = noteFormatButton(this);
    m_bold->setIcon(QIcon::fromTheme(QStringLiteral("format-text-bold")));
    if (m_bold->icon().isNull()) {
        QFont font = m_bold->font();
        font.setBold(true);
        m_bold->setFont(font);
        m_bold->setText(QStringLiteral("B"));
    }
    m_bold->setIconSize(QSize(20, 20));
    connect(m_bold, &QToolButton::clicked, this, &NoteFormatBar::toggleBold);
    layout->addWidget(m_bold);

    m_italic = noteFormatButton(this);
    m_italic->setIcon(QIcon::fromTheme(QStringLiteral("format-text-italic")));
    if (m_italic->icon().isNull()) {
        QFont font = m_italic->font();
        font.setItalic(true);
        m_italic->setFont(font);
        m_italic->setText(QStringLiteral("I"));
    }
    m_italic->setIconSize(QSize(20, 20));
    connect(m_italic, &QToolButton::clicked, this, &NoteFormatBar::toggleItalic);
    layout->addWidget(m_italic);

    for (const NoteHighlightColor& color : noteHighlightColors()) {
        QToolButton* button = noteFormatButton(this);
        button->setIcon(noteCircleIcon(color.background));
        button->setIconSize(QSize(18, 18));
        const QString name = color.name;
        connect(button, &QToolButton::clicked, this, [this, name] { applyHighlight(name); });
        layout->addWidget(button);
        m_highlights.append(button);
    }

    // The gap of 8 before the hint.
    auto* spacer = new QWidget(this);
    spacer->setFixedSize(8, 1);
    layout->addWidget(spacer);

    m_hint = new QLabel(this);
    QFont small = m_hint->font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.9);
    m_hint->setFont(small);
    m_hint->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_hint);

    setTexts(m_texts);
}

void NoteFormatBar::setTexts(const NoteFormatTexts& texts) {
    m_texts = texts;
    m_bold->setToolTip(texts.bold);
    m_italic->setToolTip(texts.italic);
    for (int i = 0; i < m_highlights.size(); ++i) {
        const QString label = texts.colorLabels.value(i);
        m_highlights[i]->setToolTip(texts.highlight + QLatin1String(": ") + label);
    }
    m_hint->setText(texts.selectTextToFormat);
}

void NoteFormatBar::toggleBold() {
    apply(
        [](const QString& text, int start, int end) { return toggleNoteMark(text, start, end, QStringLiteral("**")); });
}

void NoteFormatBar::toggleItalic() {
    apply(
        [](const QString& text, int start, int end) { return toggleNoteMark(text, start, end, QStringLiteral("*")); });
}

void NoteFormatBar::applyHighlight(const QString& colorName) {
    apply([colorName](const QString& text, int start, int end) {
        return applyNoteHighlight(text, start, end, colorName);
    });
}

// Only the selected stretch changes, so the field's undo history keeps one step per press.
void NoteFormatBar::apply(const NoteOperation& operation) {
    if (m_plainField) {
        const QTextCursor cursor = m_plainField->textCursor();
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        if (start < 0 || end < 0 || start == end)
            return;
        const QString text = m_plainField->toPlainText();
        const NoteEdit edit = operation(text, start, end);
        if (edit.text == text)
            return;
        const qsizetype suffix = text.size() - end;
        const QString replacement = edit.text.mid(start, edit.text.size() - suffix - start);
        QTextCursor change(m_plainField->document());
        change.setPosition(start);
        change.setPosition(end, QTextCursor::KeepAnchor);
        emit formatStarted();
        change.insertText(replacement);
        emit formatFinished();
        QTextCursor selection(m_plainField->document());
        selection.setPosition(edit.start);
        selection.setPosition(edit.end, QTextCursor::KeepAnchor);
        m_plainField->setTextCursor(selection);
        return;
    }
    if (m_lineField) {
        if (!m_lineField->hasSelectedText())
            return;
        const int start = m_lineField->selectionStart();
        const int end = m_lineField->selectionEnd();
        if (start < 0 || end < 0 || start == end)
            return;
        const QString text = m_lineField->text();
        const NoteEdit edit = operation(text, start, end);
        if (edit.text == text)
            return;
        const qsizetype suffix = text.size() - end;
        const QString replacement = edit.text.mid(start, edit.text.size() - suffix - start);
        m_lineField->setSelection(start, end - start);
        emit formatStarted();
        m_lineField->insert(replacement);
        emit formatFinished();
        m_lineField->setSelection(edit.start, edit.end - edit.start);
    }
}

}  // namespace calvora
