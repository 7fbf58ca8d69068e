#pragma once

// Figures of dashboards and reports, and the card lists of list screens.
//
//   KpiCardOptions revenue;
//   revenue.changePercent = 12.34;            // "12.3%" in green with a rising arrow
//   grid->addCard(new KpiCard(displayIcon(DisplayIcon::trendingUp), tr("Revenue"), money(total), revenue));
//   auto* grid = new KpiCardGrid({card1, card2, card3, card4, card5});   // 2 per row below 600, else 4
//
//   auto* stats = new StatsSummaryCard({new StatItem(count, tr("Orders")),
//                                       new StatItem(money(sum), tr("Total"), StatItemLayout::valueTop)});
//
//   auto* cards = new ResponsiveCardGrid(projects.size(), [&](int i) { return new ProjectCard(projects[i]); });
//   cards->setMinItemWidth(380);    // columns = width / 380, held to 1…5
//
// Values arrive formatted; the KPI change percentage is the one number formatted here.

#include "core/theme/app_theme.h"
#include "presentation/common/views/decorated_box.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

namespace calvora {

enum class KpiCardLayout { column, row };
enum class StatItemLayout { iconValueTop, valueTop, horizontal, compact };

// "KpiCardLayout.column", "StatItemLayout.compact".
QString toString(KpiCardLayout layout);
QString toString(StatItemLayout layout);

// The change line's text: one decimal and "%", the value's own minus sign, no plus.
QString formatChangePercent(double percent);
// Green rising for p ≥ 0, red falling below.
QColor changePercentColor(double percent);

struct KpiCardOptions {
    std::optional<QString> subtitle;
    std::optional<QColor> color;  // accent; primary by default
    std::optional<double> changePercent;
    KpiCardLayout layout = KpiCardLayout::column;
    bool iconInBox = false;
    bool colorValue = false;
};

// A card of one figure: icon (20, optionally in a tinted square), the value in the large
// title style, bold, the label under it, an optional subtitle and change line.
class KpiCard : public DecoratedBox {
    Q_OBJECT
public:
    KpiCard(const QIcon& icon, const QString& label, const QString& value, KpiCardOptions options = {},
            QWidget* parent = nullptr);

    QLabel* valueLabel() const { return value_; }
    // The change line's text label, or null without a change.
    QLabel* changeLabel() const { return change_; }
    QColor accent() const;

protected:
    Decoration decoration(const AppThemeData& theme) const override;
    void themeChanged() override;

private:
    void restyle();

    QIcon iconSource_;
    KpiCardOptions options_;
    QLabel* icon_ = nullptr;
    QWidget* iconBox_ = nullptr;
    QLabel* value_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* changeIcon_ = nullptr;
    QLabel* change_ = nullptr;
};

// Cards n at a time per row (2 below a width of 600, 4 from 600), equal widths, 12 apart;
// every row as tall as its tallest card.
class KpiCardGrid : public QWidget {
    Q_OBJECT
public:
    explicit KpiCardGrid(const QList<QWidget*>& cards, QWidget* parent = nullptr);

    static int columnsFor(double width);
    int columns() const { return columnsFor(width()); }
    // The rectangle of card `index` at the current width.
    QRect cardRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QRect> placeFor(int width) const;

    QList<QPointer<QWidget>> cards_;
};

struct StatItemOptions {
    QIcon icon;
    std::optional<QString> subtitle;
    std::optional<QColor> color;  // primary by default, made readable for warm colours
    std::optional<TextStyle> valueStyle;
};

// One statistic in one of four layouts; `compact` shows no label.
class StatItem : public QWidget {
    Q_OBJECT
public:
    StatItem(const QString& value, const QString& label, StatItemLayout layout = StatItemLayout::iconValueTop,
             StatItemOptions options = {}, QWidget* parent = nullptr);

    StatItemLayout layout() const { return layout_; }
    // The label, or null when the layout shows none.
    QLabel* labelView() const { return label_; }
    QLabel* valueView() const { return value_; }
    QColor itemColor() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    StatItemLayout layout_;
    StatItemOptions options_;
    QLabel* icon_ = nullptr;
    QLabel* value_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* subtitle_ = nullptr;
};

// A card (margin 16, padding 16) of statistics flowing into lines, 12 between items and
// 16 between lines, spread evenly; each item at most the offered width from 600 up, else
// half of it less the gap (two per line).
class StatsSummaryCard : public DecoratedBox {
    Q_OBJECT
public:
    explicit StatsSummaryCard(const QList<QWidget*>& items, QWidget* parent = nullptr);

    static double maxItemWidthFor(double offeredWidth);

protected:
    Decoration decoration(const AppThemeData& theme) const override;

private:
    class StatsFlow* flow_ = nullptr;
};

// Cards of records in as many columns as the width allows: ⌊width / minItemWidth⌋ held to
// 1 … maxColumns; rows of equal cells, `spacing` (8) between cells, no gap between rows.
// Cards are built only as their rows come into view (a screenful ahead).
class ResponsiveCardGrid : public QWidget {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget*(int index)>;

    ResponsiveCardGrid(int count, ItemBuilder itemBuilder, QWidget* parent = nullptr);

    static int columnsFor(double width, double minItemWidth, int maxColumns);

    void setMinItemWidth(double width);
    void setMaxColumns(int columns);
    void setPadding(const EdgeInsets& padding);
    void setSingleColumnPadding(std::optional<EdgeInsets> padding);
    void setSpacing(double spacing);
    // Replaces the items; built cards are dropped.
    void setCount(int count, ItemBuilder itemBuilder);

    int columns() const;
    int builtCount() const;
    // The padding in force at the current width.
    EdgeInsets effectivePadding() const;
    QScrollArea* scrollArea() const { return area_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void buildUpTo(int bottom);

    QScrollArea* area_ = nullptr;
    QWidget* canvas_ = nullptr;
    ItemBuilder builder_;
    int count_ = 0;
    QList<QPointer<QWidget>> built_;
    double minItemWidth_ = 380;
    int maxColumns_ = 5;
    EdgeInsets padding_;
    std::optional<EdgeInsets> singlePadding_;
    double spacing_ = 8;
    bool relayingOut_ = false;
};

}  // namespace calvora
