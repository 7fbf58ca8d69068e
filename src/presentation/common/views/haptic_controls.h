#pragma once

// Buttons, chips, swipe-to-dismiss and pull-to-refresh that give the same haptic signal
// before they act. The desktop has no haptic device, so the signals complete at once and
// the controls behave like their plain counterparts; what they run is the same.
//
//   auto* save = new HapticButton(tr("Save"), [this] { save(); }, /*filled*/ true, this);
//   auto* chip = new HapticChip(tr("Overdue"), overdue, [this](bool on) { setOverdue(on); });
//   auto* refresh = new HapticRefreshIndicator(list, [this]() -> QCoro::Task<> { co_await reload(); });
//   auto* row = new HapticDismissible(card, [this](DismissDirection) { remove(id); }, background);
//
// Buttons and chips start their signal and act at once (light impact; a selection click
// for chips); the dismissible waits for the error signal before it removes, the refresh
// indicator for a medium impact before it refreshes.

#include <QAbstractButton>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "core/state/providers.h"

class QAbstractScrollArea;
class QVariantAnimation;

namespace calvora {

enum class HapticKind { lightImpact, mediumImpact, heavyImpact, selectionClick, error };

// Where the controls send their signals: HapticService unless their container's provider
// is overridden (tests record them).
using HapticHandler = std::function<QCoro::Task<>(HapticKind)>;
QCoro::Task<> serviceHaptic(HapticKind kind);
inline const Provider<HapticHandler> hapticHandlerProvider{"hapticHandlerProvider",
                                                           [](Ref) { return HapticHandler(serviceHaptic); }};
// Plays `kind` through the handler of `context`'s container (HapticService outside one).
QCoro::Task<> playHaptic(const QWidget* context, HapticKind kind);

// A filled button (filled) or an outlined one; disabled while it has no action.
class HapticButton : public QPushButton {
    Q_OBJECT
public:
    HapticButton(const QString& text, std::function<void()> action, bool filled = true, QWidget* parent = nullptr);

    void setAction(std::function<void()> action);

private:
    std::function<void()> action_;
};

class HapticTextButton : public QPushButton {
    Q_OBJECT
public:
    HapticTextButton(const QString& text, std::function<void()> action, QWidget* parent = nullptr);

private:
    std::function<void()> action_;
};

// An icon button (icon 24 in the muted text colour unless set), with an optional tooltip.
class HapticIconButton : public QToolButton {
    Q_OBJECT
public:
    HapticIconButton(const QIcon& icon, std::function<void()> action, const QString& tooltip = {},
                     QWidget* parent = nullptr);

    void setIconColor(std::optional<QColor> color);
    void setGlyphSize(int size);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retint();

    QIcon source_;
    std::optional<QColor> color_;
    int glyphSize_ = 24;
    std::function<void()> action_;
};

// A chip drawn in the theme's chip style: a filter chip (HapticChip, optional avatar icon)
// or a choice chip (HapticChoiceChip). A tap asks for the opposite of `selected`; the
// owner decides and calls setSelected.
class ChipButton : public QAbstractButton {
    Q_OBJECT
public:
    ChipButton(const QString& label, bool selected, std::function<void(bool)> onSelected, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setAvatar(const QIcon& icon);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool selected_;
    bool hovered_ = false;
    QIcon avatar_;
    std::function<void(bool)> onSelected_;
};

class HapticChip : public ChipButton {
    Q_OBJECT
public:
    HapticChip(const QString& label, bool selected, std::function<void(bool)> onSelected, const QIcon& avatar = {},
               QWidget* parent = nullptr);
};

class HapticChoiceChip : public ChipButton {
    Q_OBJECT
public:
    HapticChoiceChip(const QString& label, bool selected, std::function<void(bool)> onSelected,
                     QWidget* parent = nullptr);
};

enum class DismissDirection { endToStart };

// A card that the user swipes away from end to start (drag it left past 40 % of its
// width); the background shows behind it while it moves. The error signal is awaited,
// then the dismiss action runs. A shorter swipe springs back.
class HapticDismissible : public QWidget {
    Q_OBJECT
public:
    HapticDismissible(QWidget* child, std::function<void(DismissDirection)> onDismissed, QWidget* background = nullptr,
                      QWidget* parent = nullptr);

    // Dismisses as a completed swipe does.
    QCoro::Task<> dismiss();
    bool isDismissed() const { return dismissed_; }
    // How far the card is moved left now.
    int dragOffset() const { return offset_; }

    QSize sizeHint() const override { return child_ ? child_->sizeHint() : QSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPointer<QWidget> child_;
    QPointer<QWidget> background_;
    std::function<void(DismissDirection)> onDismissed_;
    std::optional<double> pressX_;
    int offset_ = 0;
    bool dismissed_ = false;
};

// Pull-to-refresh around a scrolling view: pulling down past its top (wheel or drag up to
// 80 px beyond the start) gives a medium signal, then runs the refresh and shows the
// shared loader until it completes. refresh() does the same from code.
class HapticRefreshIndicator : public QWidget {
    Q_OBJECT
public:
    using RefreshAction = std::function<QCoro::Task<>()>;

    HapticRefreshIndicator(QWidget* child, RefreshAction onRefresh, QWidget* parent = nullptr);

    QCoro::Task<> refresh();
    bool isRefreshing() const { return refreshing_; }

    static constexpr int kPullDistance = 80;

    QSize sizeHint() const override { return child_ ? child_->sizeHint() : QSize(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractScrollArea* scroller() const;

    QPointer<QWidget> child_;
    RefreshAction onRefresh_;
    QWidget* spinner_ = nullptr;
    int pulled_ = 0;
    bool refreshing_ = false;
};

}  // namespace calvora
