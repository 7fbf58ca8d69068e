#include "presentation/common/views/tabbed_section_card.h"

#include "core/constants/app_breakpoints.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/view_kit.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace calvora {

namespace {

constexpr int kSegmentWidth = 44;
constexpr int kSegmentHeight = 32;

class SegmentButton : public QAbstractButton {
public:
    SegmentButton(const QIcon& icon, int badge, bool first, bool last, QWidget* parent)
        : QAbstractButton(parent), badge_(badge), icon_(icon), first_(first), last_(last) {
        setCheckable(true);
        setFixedSize(kSegmentWidth, kSegmentHeight);
        setCursor(Qt::PointingHandCursor);
    }

    int badge_;

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = themeOf(this);
        const SegmentedButtonStyle& look = theme->segmentedButton;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, first_ ? -0.5 : -0.5, -0.5);
        const double r = kSegmentHeight / 2.0;
        QPainterPath shape;
        // Rounded only at the ends of the control.
        shape.addRoundedRect(box, first_ || last_ ? r : 0, first_ || last_ ? r : 0);
        if (!first_ && last_) {
            shape = QPainterPath();
            shape.addRoundedRect(box.adjusted(-r, 0, 0, 0), r, r);
            QPainterPath clip;
            clip.addRect(box);
            shape = shape.intersected(clip);
        } else if (first_ && !last_) {
            shape = QPainterPath();
            shape.addRoundedRect(box.adjusted(0, 0, r, 0), r, r);
            QPainterPath clip;
            clip.addRect(box);
            shape = shape.intersected(clip);
        }
        painter.fillPath(shape, isChecked() ? look.selectedBackground : look.background);
        painter.setPen(QPen(look.side.color, look.side.width));
        painter.drawPath(shape);
        const QColor content = isChecked() ? look.selectedForeground : look.foreground;
        const QRectF iconBox(width() / 2.0 - 8, height() / 2.0 - 8, 16, 16);
        paintTintedIcon(painter, icon_, iconBox, content);
        if (badge_ > 0) {
            const QString text = QString::number(badge_);
            QFont font = roleFont(*theme, TextRole::labelSmall, FontWeight::w600, 9.0);
            const double w = std::max(14.0, QFontMetricsF(font).horizontalAdvance(text) + 6);
            const QRectF pill(iconBox.right() - 4, iconBox.top() - 6, w, 14);
            QPainterPath badge;
            badge.addRoundedRect(pill, 7, 7);
            painter.fillPath(badge, theme->colorScheme.error);
            painter.setFont(font);
            painter.setPen(theme->colorScheme.onError);
            painter.drawText(pill, Qt::AlignCenter, text);
        }
    }

private:
    QIcon icon_;
    bool first_;
    bool last_;
};

}  // namespace

// --- IconSegmentedControl -----------------------------------------------------------------

IconSegmentedControl::IconSegmentedControl(QWidget* parent) : QWidget(parent) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconSegmentedControl::setSegments(const QList<TabbedSectionTab>& tabs) {
    for (QAbstractButton* button : buttons_)
        button->deleteLater();
    buttons_.clear();
    for (int i = 0; i < tabs.size(); ++i) {
        auto* button = new SegmentButton(tabs[i].icon, tabs[i].badgeCount, i == 0, i == tabs.size() - 1, this);
        button->setToolTip(tabs[i].label);
        button->setAccessibleName(tabs[i].label);
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            setSelected(i);
            emit segmentChosen(i);
        });
        row_->addWidget(button);
        buttons_.append(button);
    }
    setSelected(std::clamp(selected_, 0, std::max(0, int(buttons_.size()) - 1)));
}

void IconSegmentedControl::setSelected(int index) {
    selected_ = index;
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == index);
}

QString IconSegmentedControl::badgeText(int index) const {
    auto* button = static_cast<SegmentButton*>(buttons_.value(index));
    return button && button->badge_ > 0 ? QString::number(button->badge_) : QString();
}

// --- TabbedSectionCard --------------------------------------------------------------------

TabbedSectionCard::TabbedSectionCard(QList<TabbedSectionTab> tabs, QWidget* parent, bool largeTitle)
    : QWidget(parent), largeTitle_(largeTitle) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    body_ = new QWidget;
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(12);
    card_ = new SectionCard(body_, this);
    card_->setBoldTitle(true);
    card_->setLargeTitle(largeTitle);
    outer->addWidget(card_);

    control_ = new IconSegmentedControl;
    connect(control_, &IconSegmentedControl::segmentChosen, this, [this](int index) { setCurrentIndex(index); });
    strip_ = new QScrollArea;
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip_->setWidgetResizable(false);
    strip_->viewport()->setAutoFillBackground(false);
    strip_->setFixedHeight(kSegmentHeight + 4);

    headerBar_ = new QWidget;
    auto* bar = new QBoxLayout(QBoxLayout::LeftToRight, headerBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(8);
    headerIcon_ = new QLabel;
    headerTitle_ = new QLabel;
    bar->addWidget(headerIcon_);
    bar->addWidget(headerTitle_, 1);
    headerEnd_ = new QHBoxLayout;
    headerEnd_->setSpacing(8);
    bar->addLayout(headerEnd_);

    contents_ = new QStackedWidget;
    trailings_ = new QStackedWidget;
    trailings_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    bodyLayout_->addWidget(strip_);
    bodyLayout_->addWidget(headerBar_);
    bodyLayout_->addWidget(contents_, 1);

    new WindowWidthWatcher(this, [this] { rebuild(); });
    setTabs(std::move(tabs));
}

void TabbedSectionCard::setTabs(QList<TabbedSectionTab> tabs) {
    // Views of tabs that are not given again go.
    for (const TabbedSectionTab& old : tabs_) {
        const bool kept =
            std::any_of(tabs.begin(), tabs.end(), [&](const TabbedSectionTab& t) { return t.content == old.content; });
        if (!kept && old.content)
            old.content->deleteLater();
        const bool trailingKept = std::any_of(tabs.begin(), tabs.end(),
                                              [&](const TabbedSectionTab& t) { return t.trailing == old.trailing; });
        if (!trailingKept && old.trailing)
            old.trailing->deleteLater();
    }
    while (contents_->count() > 0)
        contents_->removeWidget(contents_->widget(0));
    while (trailings_->count() > 0) {
        QWidget* w = trailings_->widget(0);
        trailings_->removeWidget(w);
        if (!w->property("calvoraTrailingOwned").isValid())
            continue;
        bool given = std::any_of(tabs.begin(), tabs.end(), [&](const TabbedSectionTab& t) { return t.trailing == w; });
        if (!given)
            w->deleteLater();
    }
    tabs_ = std::move(tabs);
    for (TabbedSectionTab& tab : tabs_) {
        if (!tab.content)
            tab.content = new QWidget;
        contents_->addWidget(tab.content);
        QWidget* trailing = tab.trailing ? tab.trailing : new QWidget;
        if (!tab.trailing)
            trailing->setProperty("calvoraTrailingOwned", true);
        trailings_->addWidget(trailing);
    }
    selected_ = std::clamp(selected_, 0, std::max(0, int(tabs_.size()) - 1));
    control_->setSegments(tabs_);
    built_ = false;
    rebuild();
}

void TabbedSectionCard::setBadgeCount(int index, int count) {
    if (index < 0 || index >= tabs_.size())
        return;
    tabs_[index].badgeCount = count;
    control_->setSegments(tabs_);
    control_->setSelected(selected_);
}

void TabbedSectionCard::setCurrentIndex(int index) {
    if (tabs_.isEmpty())
        return;
    selected_ = std::clamp(index, 0, int(tabs_.size()) - 1);
    built_ = false;
    rebuild();
}

int TabbedSectionCard::currentIndex() const {
    return selected_;
}

bool TabbedSectionCard::isNarrow() const {
    return AppBreakpoints::windowWidth(this) < AppBreakpoints::tablet;
}

QLabel* TabbedSectionCard::headerLabel() const {
    return narrowShown_ ? nullptr : headerTitle_;
}

QWidget* TabbedSectionCard::currentContent() const {
    return tabs_.isEmpty() ? nullptr : tabs_[selected_].content;
}

void TabbedSectionCard::rebuild() {
    if (tabs_.isEmpty())
        return;
    const bool narrow = isNarrow();
    if (built_ && narrow == narrowShown_)
        return;
    built_ = true;
    narrowShown_ = narrow;
    const TabbedSectionTab& tab = tabs_[selected_];
    control_->setSelected(selected_);
    contents_->setCurrentIndex(selected_);
    trailings_->setCurrentIndex(selected_);
    const auto theme = themeOf(this);

    // The control and the trailing views move between the strip, the card's title row and
    // the header bar; take them out of wherever they are first.
    card_->takeTrailing();
    if (strip_->widget() == control_)
        strip_->takeWidget();
    control_->setParent(nullptr);
    trailings_->setParent(nullptr);
    if (narrow) {
        strip_->setWidget(control_);
        control_->show();
        strip_->show();
        headerBar_->hide();
        card_->setTitle(tab.label);
        card_->setIcon(tab.icon);
        card_->setTrailing(trailings_);
        trailings_->show();
    } else {
        strip_->hide();
        card_->setTitle(std::nullopt);
        headerEnd_->addWidget(control_);
        headerEnd_->addWidget(trailings_);
        control_->show();
        trailings_->show();
        headerBar_->show();
        headerTitle_->setText(tab.label);
        TextStyle style = largeTitle_ ? theme->textTheme.titleLarge : theme->textTheme.titleMedium;
        style.fontWeight = FontWeight::w700;
        styleLabel(headerTitle_, theme->font(style), style.color.value_or(theme->colorScheme.onSurface));
        headerIcon_->setPixmap(tintedIconPixmap(tab.icon, 20, theme->colorScheme.primary, devicePixelRatioF()));
        headerIcon_->setFixedSize(20, 20);
    }
}

}  // namespace calvora
