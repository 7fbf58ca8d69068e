#pragma once

// Label/value lines of cards and detail views.
//
//   InfoRowOptions copyable;
//   copyable.copyable = true;
//   card->addWidget(new InfoRow(texts.email(), client.email, displayIcon(DisplayIcon::badge), copyable));
//   sheet->addWidget(new InfoRowInline(tr("Status"), status));
//   DetailRowOptions wide;
//   wide.labelWidth = 130;
//   details->addWidget(new DetailRow(tr("Supplier"), supplier.name, wide));
//
// Values are selectable text. InfoRow's copy button (only when copyable and the value is
// not blank) copies the value through ClipboardHelper, which confirms it.

#include "core/theme/app_theme.h"

#include <QIcon>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace calvora {

class CopyableText;

struct InfoRowOptions {
    std::function<void()> onTap;          // the whole row reacts to clicks
    std::optional<TextStyle> valueStyle;  // default: medium body at 500
    std::optional<int> maxLines;          // none: unlimited
    bool copyable = false;
};

class InfoRow : public QWidget {
    Q_OBJECT
public:
    InfoRow(const QString& label, const QString& value, const QIcon& icon, InfoRowOptions options = {},
            QWidget* parent = nullptr);

    // The copy button, or null when the row has none.
    QToolButton* copyButton() const { return copyButton_; }
    CopyableText* valueText() const { return value_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QIcon iconSource_;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
    CopyableText* value_ = nullptr;
    QToolButton* copyButton_ = nullptr;
    InfoRowOptions options_;
    bool hovered_ = false;
};

// "Label: value" on one line in small body text, with an optional 14 px icon.
class InfoRowInline : public QWidget {
    Q_OBJECT
public:
    InfoRowInline(const QString& label, const QString& value, const QIcon& icon = {}, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QIcon iconSource_;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
    CopyableText* value_ = nullptr;
};

struct DetailRowOptions {
    QIcon icon;
    double labelWidth = 120;  // 0: no label
    std::optional<QColor> valueColor;
    std::optional<FontWeight> valueWeight;
    std::optional<EdgeInsets> padding;  // default: bottom 8
};

class DetailRow : public QWidget {
    Q_OBJECT
public:
    DetailRow(const QString& label, const QString& value, DetailRowOptions options = {}, QWidget* parent = nullptr);

    // The label, or null when labelWidth is 0.
    QLabel* labelView() const { return label_; }
    QLabel* valueView() const { return value_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    DetailRowOptions options_;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* value_ = nullptr;
};

// The label-and-value line of a summary panel (the floor-plan properties): the label at
// the start and the value, semi-bold, at the end, in small body text; 2 above and below.
class SummaryInfoRow : public QWidget {
    Q_OBJECT
public:
    SummaryInfoRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    QLabel* valueView() const { return value_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    QLabel* label_ = nullptr;
    QLabel* value_ = nullptr;
};

// An icon-and-text detail line of a card (slab size, thickness, stock): icon 10, a gap of
// 3 and the text (small label style at 10, one line, cut with an ellipsis), both in the
// given colour or the muted text colour; 1 above.
class IconInfoLine : public QWidget {
    Q_OBJECT
public:
    IconInfoLine(const QIcon& icon, const QString& text, std::optional<QColor> color = std::nullopt,
                 QWidget* parent = nullptr);

    QColor effectiveColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    QIcon icon_;
    QString text_;
    std::optional<QColor> color_;
};

}  // namespace calvora
