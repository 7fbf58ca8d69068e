#pragma once

// A section card whose content switches between tabs chosen with an icon-only segmented
// control (the project page folds contracts, mail threads and checklists into one card):
//
//   auto* card = new TabbedSectionCard({
//       {tr("Contracts"), displayIcon(DisplayIcon::badge), contractsView, addContractButton, contractCount},
//       {tr("Mail"), displayIcon(DisplayIcon::chatBubbleOutline), mailView, nullptr, unread},
//   }, this);
//   card->setBadgeCount(1, newUnread);
//
// On windows narrower than 600 the card's title is the current tab's label (with its icon
// and trailing view) and the control scrolls sideways above the content; from 600 on the
// label stands in a header bar with the control and the trailing view at its end. The
// card owns the content and trailing views; the first tab is selected at first.

#include "presentation/common/views/section_cards.h"

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace calvora {

struct TabbedSectionTab {
    QString label;
    QIcon icon;
    QWidget* content = nullptr;
    QWidget* trailing = nullptr;
    int badgeCount = 0;
};

// One segment per tab: the icon (16) with a count badge when above 0, the label as
// tooltip; exactly one segment is selected.
class IconSegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit IconSegmentedControl(QWidget* parent = nullptr);

    void setSegments(const QList<TabbedSectionTab>& tabs);
    void setSelected(int index);
    int selected() const { return selected_; }
    int count() const { return int(buttons_.size()); }
    QAbstractButton* segment(int index) const { return buttons_.value(index); }
    // The badge text of a segment, empty when it shows none.
    QString badgeText(int index) const;

signals:
    void segmentChosen(int index);

private:
    QHBoxLayout* row_ = nullptr;
    QList<QAbstractButton*> buttons_;
    int selected_ = 0;
};

class TabbedSectionCard : public QWidget {
    Q_OBJECT
public:
    explicit TabbedSectionCard(QList<TabbedSectionTab> tabs, QWidget* parent = nullptr, bool largeTitle = false);

    // Replaces the tabs (the views of tabs no longer given are deleted); the selected
    // index is held to the new range.
    void setTabs(QList<TabbedSectionTab> tabs);
    void setBadgeCount(int index, int count);
    void setCurrentIndex(int index);
    int currentIndex() const;
    int count() const { return int(tabs_.size()); }

    // The form in force: true below a window width of 600.
    bool isNarrow() const;
    SectionCard* card() const { return card_; }
    IconSegmentedControl* control() const { return control_; }
    // The label shown in the header bar (wide form), or null in the narrow form.
    QLabel* headerLabel() const;
    QWidget* currentContent() const;

private:
    void rebuild();

    QList<TabbedSectionTab> tabs_;
    bool largeTitle_;
    int selected_ = 0;
    SectionCard* card_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    IconSegmentedControl* control_ = nullptr;
    QScrollArea* strip_ = nullptr;
    QWidget* headerBar_ = nullptr;
    QLabel* headerIcon_ = nullptr;
    QLabel* headerTitle_ = nullptr;
    QHBoxLayout* headerEnd_ = nullptr;
    QStackedWidget* contents_ = nullptr;
    QStackedWidget* trailings_ = nullptr;
    bool narrowShown_ = false;
    bool built_ = false;
};

}  // namespace calvora
