#pragma once

// Building blocks the first-run and profile pages share: a page that starts once the state
// container is within reach, scrolling columns, the step header, the tip card, a round
// icon badge, and a push button with a busy state.
#include "core/state/provider_container.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QPointer>
#include <QAbstractButton>
#include <QList>
#include <QPushButton>
#include <QString>

#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

namespace calvora {

class Router;
class LottieLoader;

// A page that builds itself once the program's state container is within reach: the
// router builds pages before placing them, so the container (attached to the root view) is
// looked up when the page is first polished or shown inside it. start() runs once.
class ContainerPage : public ThemedWidget {
    Q_OBJECT
public:
    explicit ContainerPage(QWidget* parent = nullptr);

    // Null until the page stands under a view with a container.
    ProviderContainer* container() const { return container_; }
    bool started() const { return container_ != nullptr; }
    // The router of the router view the page stands in, or null.
    Router* router() const;

protected:
    virtual void start(ProviderContainer& container) = 0;
    bool event(QEvent* event) override;

private:
    void tryStart();
    ProviderContainer* container_ = nullptr;
    std::weak_ptr<const void> containerAlive_;
};

// A vertical scroll area without frame or background around `content`, which fills the
// width; `maxWidth` caps the content's width and centres it.
QScrollArea* makeScrollColumn(QWidget* content, std::optional<int> maxWidth = std::nullopt, QWidget* parent = nullptr);

// The icon in a circle tinted with its colour.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(AppIcon icon, double diameter, double iconSize, QWidget* parent = nullptr);
    void setColors(const QColor& fill, const QColor& iconColor);
    void setIcon(AppIcon icon);
    AppIcon icon() const { return icon_; }
    // A rounded square of this corner radius instead of a circle.
    void setCornerRadius(std::optional<double> radius);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon icon_;
    double diameter_;
    double iconSize_;
    std::optional<double> cornerRadius_;
    QColor fill_;
    QColor iconColor_;
};

// The head of a form step: an icon in a tinted circle, the title and a line under it.
class StepHeader : public ThemedWidget {
    Q_OBJECT
public:
    StepHeader(AppIcon icon, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }

protected:
    void restyle(const AppThemeData& theme) override;

private:
    IconBadge* badge_;
    QLabel* title_;
    QLabel* subtitle_;
};

// A tinted card with an icon, a bold title and a text (tips and notices).
class TipCard : public ThemedWidget {
    Q_OBJECT
public:
    // `tint` none: the theme's primary colour.
    TipCard(AppIcon icon, const QString& title, const QString& text, std::optional<QColor> tint = std::nullopt,
            QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* textLabel() const { return text_; }

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon icon_;
    std::optional<QColor> tint_;
    QColor fill_;
    QColor border_;
    IconView* iconView_;
    QLabel* title_;
    QLabel* text_;
};

// A themed push button with an optional leading icon; while busy it is disabled and shows
// a small loader in place of its icon (or of its text when `busyHidesText`).
class BusyButton : public ThemedWidget {
    Q_OBJECT
public:
    BusyButton(ButtonKind kind, const QString& label, std::optional<AppIcon> icon = std::nullopt,
               QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setLabel(const QString& label);
    void setIcon(std::optional<AppIcon> icon);
    // Whether the loader takes the place of the text too (only the loader shows).
    void setBusyHidesText(bool hides) { busyHidesText_ = hides; }
    // Colours of a destructive or a custom outline button.
    void setAccent(std::optional<QColor> accent);
    // A height the theme's button padding does not change.
    void setButtonHeight(std::optional<int> height);
    void setEnabled(bool enabled);

signals:
    void clicked();

protected:
    void restyle(const AppThemeData& theme) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void placeLoader();

    ButtonKind kind_;
    QColor foreground_;
    QString label_;
    std::optional<AppIcon> icon_;
    std::optional<QColor> accent_;
    std::optional<int> height_;
    QPushButton* button_;
    LottieLoader* loader_ = nullptr;
    bool busy_ = false;
    bool busyHidesText_ = false;
    bool enabled_ = true;
};

// A card the user picks by clicking it (or Space/Enter while focused): rounded, with a thin
// border, or a thicker one in the primary colour and a tinted fill while selected. The
// owner decides and calls setSelected.
class SelectableCard : public ThemedWidget {
    Q_OBJECT
public:
    explicit SelectableCard(QWidget* parent = nullptr);

    // The content laid out inside (owned by the card).
    QVBoxLayout* contentLayout() const { return content_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Tint of the fill while selected (default: on).
    void setTintWhenSelected(bool tint) {
        tintSelected_ = tint;
        update();
    }

signals:
    void clicked();

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* content_;
    bool selected_ = false;
    bool tintSelected_ = true;
    QColor primary_;
    QColor outline_;
};

// Pages shown one at a time; a change of page slides the new one in from the side it
// comes from over 300 ms (ease in and out). The current index changes at once; the slide
// is only what the eye sees.
class PageSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 300;

    explicit PageSlider(QWidget* parent = nullptr);

    void addPage(QWidget* page);
    int count() const { return int(pages_.size()); }
    int currentIndex() const { return current_; }
    QWidget* page(int index) const { return pages_.value(index); }
    QWidget* currentPage() const { return pages_.value(current_); }
    // Moves to `index` (held to the pages there are), sliding when `animated`.
    void setCurrentIndex(int index, bool animated = true);

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPages(double progress, int from);

    QList<QWidget*> pages_;
    int current_ = 0;
    QVariantAnimation* slide_ = nullptr;
};

// A row of page dots: the current one wide, the others small, the width change animated
// over 200 ms; the current dot in the primary colour, the others in it at 20 %.
class PageDots : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr double kDotHeight = 8;
    static constexpr double kCurrentWidth = 24;
    static constexpr double kOtherWidth = 8;

    explicit PageDots(int count, QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const { return current_; }
    int count() const { return count_; }
    // The painted width of a dot now (animations included).
    double dotWidth(int index) const;
    QSize sizeHint() const override;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
    int current_ = 0;
    int previous_ = 0;
    double progress_ = 1.0;
    QColor color_;
    QVariantAnimation* animation_ = nullptr;
};

// An on/off switch: a rounded track with a round thumb, in the primary colour when on.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The colour a styled text takes from the theme.
enum class TextTone { normal, muted, primary, error };

// Remembers how each label of a page is styled, so the page styles them all again under a
// new theme in one call.
class TextStyles {
public:
    QLabel* add(QLabel* label, TextRole role, TextTone tone = TextTone::normal,
                std::optional<FontWeight> weight = std::nullopt);
    // A fixed colour (a step's accent, a warning).
    QLabel* addFixed(QLabel* label, TextRole role, const QColor& color,
                     std::optional<FontWeight> weight = std::nullopt);
    void apply(const AppThemeData& theme) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QPointer<QLabel> label;
        TextRole role;
        TextTone tone;
        std::optional<QColor> fixed;
        std::optional<FontWeight> weight;
    };
    QList<Entry> entries_;
};

// A round flat icon button of this set (as styleIconButton does it for the shared icons).
void styleOnboardingIconButton(QToolButton* button, AppIcon icon, const QColor& color, double size);

// A label in a role of the theme's type scale.
QLabel* makeRoleLabel(const QString& text, TextRole role, QWidget* parent = nullptr, bool wrap = true);

}  // namespace calvora
