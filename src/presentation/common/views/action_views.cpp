#include "presentation/common/views/action_views.h"

#include "core/constants/app_breakpoints.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/view_kit.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QTabletEvent>
#include <QTimer>
#include <QToolButton>
#include <QTouchEvent>

#include <algorithm>
#include <QtMath>

namespace calvora {

namespace {

QString saveText(const QWidget* view) {
    if (LocalizationScope::instance())
        return AppLocalizations::of(view).save();
    return QStringLiteral("Save");
}

void makeCompact(QPushButton* button) {
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 8px; min-height: 28px; min-width: 0px; }"));
}

}  // namespace

// --- CopyableText -------------------------------------------------------------------------

CopyableText::CopyableText(const QString& text, std::optional<TextStyle> style, std::optional<int> maxLines,
                           QWidget* parent)
    : QLabel(text, parent), style_(std::move(style)), maxLines_(maxLines) {
    makeSelectable(this);
    setWordWrap(maxLines_.has_value());
    restyle();
}

void CopyableText::setTextStyle(std::optional<TextStyle> style) {
    style_ = std::move(style);
    restyle();
}

void CopyableText::setMaxLines(std::optional<int> maxLines) {
    maxLines_ = maxLines;
    setWordWrap(maxLines_.has_value());
    restyle();
}

void CopyableText::restyle() {
    if (restyling_)
        return;
    restyling_ = true;
    const auto theme = themeOf(this);
    if (style_)
        styleLabel(this, theme->font(*style_), style_->color.value_or(theme->colorScheme.onSurface));
    if (maxLines_ && *maxLines_ > 0)
        setMaximumHeight(qCeil(QFontMetricsF(font()).lineSpacing() * *maxLines_) + 1);
    else
        setMaximumHeight(QWIDGETSIZE_MAX);
    restyling_ = false;
}

void CopyableText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

// --- LabeledAddButton ---------------------------------------------------------------------

LabeledAddButton::LabeledAddButton(const QString& label, std::function<void()> action, const QIcon& icon,
                                   QWidget* parent)
    : QPushButton(label, parent), source_(icon.isNull() ? displayIcon(DisplayIcon::add) : icon) {
    setProperty(ThemeRoles::property, ThemeRoles::text);
    makeCompact(this);
    setIconSize(QSize(18, 18));
    connect(this, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    retint();
}

void LabeledAddButton::retint() {
    const auto theme = themeOf(this);
    setIcon(QIcon(tintedIconPixmap(source_, 18, theme->textButton.foreground, devicePixelRatioF())));
}

void LabeledAddButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        retint();
}

// --- LabeledIconAction --------------------------------------------------------------------

LabeledIconAction::LabeledIconAction(const QIcon& icon, const QString& label, std::function<void()> action,
                                     QWidget* parent)
    : QWidget(parent), icon_(icon) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    textButton_ = new QPushButton(label, this);
    textButton_->setProperty(ThemeRoles::property, ThemeRoles::text);
    makeCompact(textButton_);
    textButton_->setIconSize(QSize(16, 16));
    iconButton_ = new QToolButton(this);
    iconButton_->setAutoRaise(true);
    iconButton_->setToolTip(label);
    iconButton_->setIconSize(QSize(20, 20));
    layout->addWidget(textButton_);
    layout->addWidget(iconButton_);
    auto run = [action = std::move(action)] {
        if (action)
            action();
    };
    connect(textButton_, &QPushButton::clicked, this, run);
    connect(iconButton_, &QToolButton::clicked, this, run);
    retint();
    updateForm();
}

bool LabeledIconAction::showsLabel() const {
    return AppBreakpoints::windowWidth(this) >= kLabelBreakpoint;
}

void LabeledIconAction::updateForm() {
    const bool wide = showsLabel();
    textButton_->setVisible(wide);
    iconButton_->setVisible(!wide);
}

void LabeledIconAction::retint() {
    const auto theme = themeOf(this);
    const qreal dpr = devicePixelRatioF();
    textButton_->setIcon(QIcon(tintedIconPixmap(icon_, 16, theme->textButton.foreground, dpr)));
    iconButton_->setIcon(QIcon(tintedIconPixmap(icon_, 20, SchemeRoles::mutedText(theme->colorScheme), dpr)));
}

void LabeledIconAction::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* top = window(); top != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        if (top && top != this)
            top->installEventFilter(this);
    }
    updateForm();
}

bool LabeledIconAction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        updateForm();
    return QWidget::eventFilter(watched, event);
}

void LabeledIconAction::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event))
        retint();
}

// --- SaveButtonBar ------------------------------------------------------------------------

SaveButtonBar::SaveButtonBar(std::function<void()> onSave, QWidget* parent)
    : QWidget(parent), onSave_(std::move(onSave)), icon_(displayIcon(DisplayIcon::save)) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(16, 16, 16, 16);
    row_->setSpacing(0);
    row_->addStretch(1);
    button_ = new QPushButton(this);
    button_->setProperty(ThemeRoles::property, ThemeRoles::filled);
    button_->setIconSize(QSize(18, 18));
    row_->addWidget(button_);
    busy_ = new AppLoader(18, std::nullopt, button_);
    busy_->hide();
    connect(button_, &QPushButton::clicked, this, [this] {
        if (!saving_ && onSave_)
            onSave_();
    });
    refresh();
}

double SaveButtonBar::buttonWidthFor(double barWidth) {
    const double inner = std::max(0.0, barWidth - 32);
    if (barWidth < 600)
        return inner;
    return std::clamp(inner, 200.0, 320.0);
}

void SaveButtonBar::setSaving(bool saving) {
    saving_ = saving;
    refresh();
}

void SaveButtonBar::setLabel(const QString& label) {
    label_ = label;
    refresh();
}

void SaveButtonBar::setIcon(const QIcon& icon) {
    icon_ = icon;
    refresh();
}

void SaveButtonBar::refresh() {
    const auto theme = themeOf(this);
    button_->setText(label_.value_or(saveText(this)));
    button_->setEnabled(!saving_);
    if (saving_) {
        // The ring stands where the icon was: keep the icon's room, draw nothing in it.
        QPixmap empty(18, 18);
        empty.fill(Qt::transparent);
        button_->setIcon(QIcon(empty));
        busy_->show();
    } else {
        button_->setIcon(QIcon(tintedIconPixmap(icon_, 18, theme->filledButton.foreground, devicePixelRatioF())));
        busy_->hide();
    }
    const double w = buttonWidthFor(width());
    button_->setFixedWidth(std::max(0, qRound(w)));
    const QFontMetricsF metrics(button_->font());
    const double textWidth = metrics.horizontalAdvance(button_->text());
    const double contentLeft = (button_->width() - (18 + 8 + textWidth)) / 2;
    busy_->move(std::max(4, qRound(contentLeft)), (button_->height() - 18) / 2);
}

void SaveButtonBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void SaveButtonBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isThemeChange(event))
        refresh();
}

// --- ContextMenuRegion --------------------------------------------------------------------

ContextMenuRegion::ContextMenuRegion(QWidget* child, MenuAction action, QWidget* parent)
    : QWidget(parent), child_(child), action_(std::move(action)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_)
        layout->addWidget(child_);
    setAttribute(Qt::WA_AcceptTouchEvents);
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(kLongPressMs);
    connect(longPress_, &QTimer::timeout, this, [this] {
        if (action_)
            action_(pressPoint_);
    });
}

void ContextMenuRegion::setAction(MenuAction action) {
    action_ = std::move(action);
}

void ContextMenuRegion::contextMenuEvent(QContextMenuEvent* event) {
    if (!action_ || event->reason() != QContextMenuEvent::Mouse) {
        event->ignore();
        return;
    }
    action_(event->globalPos());
    event->accept();
}

bool ContextMenuRegion::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (action_ && !touch->points().isEmpty()) {
                pressPoint_ = touch->points().first().globalPosition().toPoint();
                longPress_->start();
            }
            event->accept();
            return true;
        }
        case QEvent::TouchUpdate: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (!touch->points().isEmpty() &&
                (touch->points().first().globalPosition().toPoint() - pressPoint_).manhattanLength() > 12)
                longPress_->stop();
            return true;
        }
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            longPress_->stop();
            return true;
        case QEvent::TabletPress: {
            auto* tablet = static_cast<QTabletEvent*>(event);
            if (action_) {
                pressPoint_ = tablet->globalPosition().toPoint();
                longPress_->start();
            }
            return QWidget::event(event);
        }
        case QEvent::TabletRelease:
            longPress_->stop();
            return QWidget::event(event);
        default:
            return QWidget::event(event);
    }
}

}  // namespace calvora
