#pragma once

// Small action views of forms, toolbars and detail screens.
//
//   header->addWidget(new LabeledAddButton(tr("Add task"), [this] { addTask(); }));
//   toolbar->addWidget(new LabeledIconAction(displayIcon(DisplayIcon::filterList), tr("Filter"), [this] { … }));
//   auto* bar = new SaveButtonBar([this] { save(); }, this);   // bar->setSaving(true) while saving
//   auto* region = new ContextMenuRegion(card, [this](QPoint global) { menu->popup(global); });
//   auto* email = new CopyableText(client.email);
//
// LabeledIconAction shows its label from a window width of 900 up and only its icon (with
// the label as tooltip) below. SaveButtonBar: below a bar width of 600 the button spans
// the bar; from 600 it is 200…320 wide at the end of the row.

#include "core/theme/app_theme.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QTimer;
class QToolButton;

namespace calvora {

// Selectable text with the platform's copy menu; an optional style and a limit of lines
// (the text wraps and is shown at most that many lines high).
class CopyableText : public QLabel {
    Q_OBJECT
public:
    explicit CopyableText(const QString& text, std::optional<TextStyle> style = std::nullopt,
                          std::optional<int> maxLines = std::nullopt, QWidget* parent = nullptr);

    void setTextStyle(std::optional<TextStyle> style);
    void setMaxLines(std::optional<int> maxLines);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    std::optional<TextStyle> style_;
    std::optional<int> maxLines_;
    bool restyling_ = false;
};

// A compact text button with an icon (18) before its label.
class LabeledAddButton : public QPushButton {
    Q_OBJECT
public:
    LabeledAddButton(const QString& label, std::function<void()> action, const QIcon& icon = {},
                     QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retint();
    QIcon source_;
};

// A toolbar action: a compact text button with icon (16) and label on windows at least
// 900 wide, a compact icon button (20) with the label as tooltip below.
class LabeledIconAction : public QWidget {
    Q_OBJECT
public:
    LabeledIconAction(const QIcon& icon, const QString& label, std::function<void()> action, QWidget* parent = nullptr);

    // True while the label is shown (the window is at least 900 wide).
    bool showsLabel() const;
    QPushButton* textButton() const { return textButton_; }
    QToolButton* iconButton() const { return iconButton_; }

    static constexpr double kLabelBreakpoint = 900;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateForm();
    void retint();

    QIcon icon_;
    QPushButton* textButton_ = nullptr;
    QToolButton* iconButton_ = nullptr;
    QPointer<QWidget> watchedWindow_;
};

// The save bar at the bottom of forms: padded 16, one filled button with an icon and a
// label ("Save" unless given); while saving the shared loader (18) replaces the icon and the button
// does not react.
class SaveButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit SaveButtonBar(std::function<void()> onSave, QWidget* parent = nullptr);

    void setSaving(bool saving);
    bool isSaving() const { return saving_; }
    void setLabel(const QString& label);
    void setIcon(const QIcon& icon);
    QPushButton* button() const { return button_; }

    // The button's width in a bar `barWidth` wide: the whole inner width below 600, else
    // the inner width held to 200…320.
    static double buttonWidthFor(double barWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    std::function<void()> onSave_;
    QPushButton* button_ = nullptr;
    QWidget* busy_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QIcon icon_;
    std::optional<QString> label_;
    bool saving_ = false;
};

// Opens a context menu over its child: a right click runs the action with the global
// position where the click ended; a long press by touch or stylus (never by mouse) with
// the position where the press started. Without an action the child alone.
class ContextMenuRegion : public QWidget {
    Q_OBJECT
public:
    using MenuAction = std::function<void(const QPoint& globalPosition)>;

    ContextMenuRegion(QWidget* child, MenuAction action, QWidget* parent = nullptr);

    void setAction(MenuAction action);
    QWidget* child() const { return child_; }

    static constexpr int kLongPressMs = 500;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> child_;
    MenuAction action_;
    QTimer* longPress_ = nullptr;
    QPoint pressPoint_;
};

}  // namespace calvora
