#pragma once

// The blocks detail screens, forms and settings pages divide their content with.
//
//   auto* card = new SectionCard(body, this);
//   card->setTitle(texts.billing());
//   card->setIcon(displayIcon(DisplayIcon::badge));
//   card->setTrailing(editButton);
//   card->setAccentColor(StatusColors::warning());    // 4-wide stripe on the left
//
//   layout->addWidget(new SectionHeader(tr("Featured"), tr("See all"), [this] { … }));
//   layout->addWidget(new FormSectionHeader(tr("Address"), tr("Where the job is")));
//   layout->addWidget(new SubsectionHeader(tr("Notifications"), displayIcon(DisplayIcon::badge)));
//   layout->addWidget(new DividerSectionHeader(tr("Payment")));
//   totals->addWidget(new PriceRow(tr("Subtotal"), money(subtotal)));
//   PriceRowOptions grand; grand.isTotal = true;
//   totals->addWidget(new PriceRow(tr("Total"), money(total), grand));

#include "core/theme/app_theme.h"

#include "presentation/common/views/decorated_box.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace calvora {

// A flat titled card: an optional title row (icon 20, title in the medium or large title
// style, bold or semi-bold, optional subtitle, optional trailing view), 12 below it the
// content; padding 16 unless set. A background colour tints the card and makes the title
// and accent colours readable on it (4.5 for the title, 3.0 for the stripe and icon).
class SectionCard : public DecoratedBox {
    Q_OBJECT
public:
    explicit SectionCard(QWidget* child, QWidget* parent = nullptr);

    void setTitle(const std::optional<QString>& title);
    void setSubtitle(const std::optional<QString>& subtitle);
    void setIcon(const QIcon& icon);
    // Replaces (and deletes) the trailing view.
    void setTrailing(QWidget* trailing);
    // Removes the trailing view without deleting it; the caller owns it again.
    QWidget* takeTrailing();
    void setBoldTitle(bool bold);
    void setLargeTitle(bool large);
    void setBackgroundColor(std::optional<QColor> color);
    void setTitleColor(std::optional<QColor> color);
    void setAccentColor(std::optional<QColor> color);
    // The content fills the remaining height.
    void setExpandChild(bool expand);

    QWidget* child() const { return child_; }
    bool hasTitleRow() const;
    QLabel* titleLabel() const { return title_; }
    QWidget* trailing() const { return trailing_; }

    // The colours in force (for tests and for cells drawn to match).
    std::optional<QColor> effectiveTitleColor() const;
    std::optional<QColor> effectiveAccentColor() const;

protected:
    Decoration decoration(const AppThemeData& theme) const override;
    void themeChanged() override;

private:
    void restyle();
    std::optional<QColor> surface() const;

    QPointer<QWidget> child_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* titleRow_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QHBoxLayout* titleLayout_ = nullptr;
    QPointer<QWidget> trailing_;
    QIcon iconSource_;
    std::optional<QString> titleText_;
    std::optional<QString> subtitleText_;
    bool bold_ = true;
    bool large_ = false;
    bool expand_ = false;
    std::optional<QColor> background_;
    std::optional<QColor> titleColor_;
    std::optional<QColor> accent_;
};

// A title (large title style, semi-bold, one line) with a text button at the end.
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    SectionHeader(const QString& title, const QString& actionLabel, std::function<void()> onAction,
                  QWidget* parent = nullptr);

    QPushButton* actionButton() const { return action_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    QLabel* title_ = nullptr;
    QPushButton* action_ = nullptr;
};

// The heading of a form section: title (small title style, semi-bold) and, 2 below, an
// optional subtitle in small body text.
class FormSectionHeader : public QWidget {
    Q_OBJECT
public:
    FormSectionHeader(const QString& title, const std::optional<QString>& subtitle = std::nullopt,
                      const EdgeInsets& padding = {}, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
};

// A day of the mail inbox: medium label, semi-bold, primary; padded 16, 14, 16, 4.
class MailDaySectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit MailDaySectionHeader(const QString& title, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    QLabel* title_ = nullptr;
};

// A small group title: optional icon (18 unless set) and the title in a colour (primary
// unless set); an optional chip (the settings scope chip) at the end. Padding: bottom 8
// unless set.
class SubsectionHeader : public QWidget {
    Q_OBJECT
public:
    SubsectionHeader(const QString& title, const QIcon& icon = {}, QWidget* parent = nullptr);

    void setColor(std::optional<QColor> color);
    void setIconSize(double size);
    void setTextStyle(std::optional<TextStyle> style);
    void setPadding(const EdgeInsets& padding);
    void setScopeChip(QWidget* chip);
    QWidget* scopeChip() const { return chip_; }
    QLabel* titleLabel() const { return title_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QHBoxLayout* row_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QPointer<QWidget> chip_;
    QIcon iconSource_;
    std::optional<QColor> color_;
    double iconSize_ = 18;
    std::optional<TextStyle> style_;
};

// A title between two divider lines; the title is cut with an ellipsis at 0.8 of the width.
class DividerSectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit DividerSectionHeader(const QString& title, QWidget* parent = nullptr);

    void setPadding(const EdgeInsets& padding);
    // The title's width for an available width (its text, held to 0.8 of it).
    double titleWidthFor(double availableWidth) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QString title_;
    EdgeInsets padding_;
};

// A framed card of a tab bar over a body: glass surface, glass edge, radius 16 (scaled);
// the tab bar on the overlay fill with a 1-high line under it.
class TabbedListCard : public DecoratedBox {
    Q_OBJECT
public:
    TabbedListCard(QWidget* tabBar, QWidget* body, QWidget* parent = nullptr);

protected:
    Decoration decoration(const AppThemeData& theme) const override;
};

struct PriceRowOptions {
    bool isTotal = false;  // value bold (700) in the primary colour
    bool isBold = false;   // label and value semi-bold
    std::optional<TextStyle> labelStyle;
    std::optional<TextStyle> valueStyle;
    std::optional<QColor> valueColor;   // before the primary colour of a total
    std::optional<EdgeInsets> padding;  // default 4 above and below
    QIcon icon;
};

// A label and an amount at the two ends of a line; an empty value is not shown.
class PriceRow : public QWidget {
    Q_OBJECT
public:
    PriceRow(const QString& label, const QString& value, PriceRowOptions options = {}, QWidget* parent = nullptr);

    QLabel* labelView() const { return label_; }
    QLabel* valueView() const { return value_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    PriceRowOptions options_;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* value_ = nullptr;
};

}  // namespace calvora
