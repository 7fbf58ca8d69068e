#pragma once

// The search bar with filter chips above the lists of business records:
//
//   auto* panel = new SearchFilterPanel(texts.searchInvoices(), [this](const QString& q) { setQuery(q); });
//   panel->setFilterChips({
//       SearchFilterPanel::filterChip(texts.all(), [this] { setStatus({}); }, status.isEmpty()),
//       SearchFilterPanel::filterChip(texts.overdue(), [this] { setStatus("overdue"); }, status == "overdue"),
//   });
//   panel->setTrailing(advancedFiltersButton);
//   panel->setScrollableChips(width < 900);   // one scrolling line on narrow screens
//
// The screen reads the query from field() (or keeps what onChanged gave it) and rebuilds
// the chips with their new selected flags when its filter changes.

#include "presentation/common/views/glass_surfaces.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace calvora {

class HapticChip;

// Children laid out in lines that wrap, `spacing` apart in a line and `runSpacing`
// between lines, each line centred.
class WrapRow : public QWidget {
    Q_OBJECT
public:
    explicit WrapRow(double spacing = 6, double runSpacing = 6, QWidget* parent = nullptr);

    void setItems(const QList<QWidget*>& items);
    int lineCount() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QRect> place(int width, int* lines = nullptr) const;

    QList<QPointer<QWidget>> items_;
    double spacing_;
    double runSpacing_;
};

class SearchFilterPanel : public GlassPanel {
    Q_OBJECT
public:
    SearchFilterPanel(const QString& hintText, std::function<void(const QString&)> onChanged,
                      QWidget* parent = nullptr);

    // A filter chip whose tap runs `onTap` (the screen decides what it selects).
    static HapticChip* filterChip(const QString& label, std::function<void()> onTap, bool selected);
    // A small icon (16, muted) that stands before a group of chips.
    static QWidget* groupIcon(const QWidget* context, const QIcon& icon);

    void setFilterChips(const QList<QWidget*>& chips);
    void setExtraContent(QWidget* content);
    void setTrailing(QWidget* trailing);
    void setScrollableChips(bool scrollable);
    void setAutofocus(bool autofocus);

    QLineEdit* field() const { return field_; }
    QString query() const;
    bool scrollableChips() const { return scrollable_; }
    // The chip area (null without chips): a 40-high scrolling line or wrapping lines.
    QWidget* chipArea() const;
    bool showsChipDivider() const;
    bool showsExtraDivider() const;

protected:
    void showEvent(QShowEvent* event) override;
    void themeChanged() override;

private:
    void rebuildChips();
    void restyle();

    std::function<void(const QString&)> onChanged_;
    QVBoxLayout* column_ = nullptr;
    QHBoxLayout* searchRow_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLabel* searchIcon_ = nullptr;
    QPointer<QWidget> trailing_;
    QWidget* chipDivider_ = nullptr;
    QWidget* chipSection_ = nullptr;
    QScrollArea* chipScroller_ = nullptr;
    QWidget* chipLine_ = nullptr;
    WrapRow* chipWrap_ = nullptr;
    QWidget* extraDivider_ = nullptr;
    QWidget* extraSection_ = nullptr;
    QPointer<QWidget> extra_;
    QList<QPointer<QWidget>> chips_;
    bool scrollable_ = false;
    bool autofocus_ = false;
};

}  // namespace calvora
