#include "presentation/common/scaffold/shell_banners.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "presentation/common/offline_mode/offline_mode.h"
#include "presentation/common/routing/app_shell_texts.h"
#include "core/router/router.h"
#include "core/state/consumer.h"
#include "core/theme/app_spacing.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/scaffold/shell_view_hooks.h"
#include "presentation/common/shell/user_scope_reset.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

AppShellTexts bannerTexts(const QWidget* view) {
    return AppShellTexts(AppLocalizations::of(view));
}

void paintLabel(QLabel* label, const QFont& font, const QColor& color) {
    styleLabel(label, font, color);
}

// A chip on a coloured strip: an optional icon and a text, white on white at `opacity`.
QWidget* stripChip(std::optional<AppIcon> icon, QLabel*& label, double opacity, QWidget* parent) {
    auto* chip = new QWidget(parent);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setAttribute(Qt::WA_StyledBackground, true);
    chip->setObjectName(QStringLiteral("stripChip"));
    chip->setStyleSheet(QStringLiteral("#stripChip { background: %1; border-radius: 12px; }")
                            .arg(styleSheetColor(ShellColors::onColoredAt(opacity))));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(int(AppSpacing::sm), int(AppSpacing::xs), int(AppSpacing::sm), int(AppSpacing::xs));
    row->setSpacing(int(AppSpacing::xs));
    if (icon) {
        row->addWidget(new IconView(*icon, 14, ShellColors::onColored(), chip));
    }
    label = new QLabel(chip);
    row->addWidget(label);
    return chip;
}

// Runs `action` when `widget` is clicked (pressed and released inside it).
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
                action_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

// --- ShellSpinner ------------------------------------------------------------------------------

ShellSpinner::ShellSpinner(double size, const QColor& color, QWidget* parent)
    : QWidget(parent), size_(size), color_(color) {
    setFixedSize(int(size), int(size));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(900);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        phase_ = value.toDouble();
        update();
    });
}

QSize ShellSpinner::sizeHint() const {
    return {int(size_), int(size_)};
}

void ShellSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    animation_->start();
}

void ShellSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    animation_->stop();
}

void ShellSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = std::max(1.5, size_ / 8);
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    painter.setPen(QPen(color_, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(box, int(-phase_ * 360 * 16), 270 * 16);
}

// --- ColorStrip --------------------------------------------------------------------------------

ColorStrip::ColorStrip(QWidget* parent) : QWidget(parent) {
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(200);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        fill_ = value.value<QColor>();
        update();
    });
}

void ColorStrip::setFill(const QColor& fill, bool animate) {
    if (fill == target_) {
        return;
    }
    target_ = fill;
    fade_->stop();
    if (!animate || !fill_.isValid() || !isVisible()) {
        fill_ = fill;
        update();
        return;
    }
    fade_->setStartValue(fill_);
    fade_->setEndValue(fill);
    fade_->start();
}

void ColorStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
}

// --- Offline strip ---------------------------------------------------------------------------

OfflineBannerContent offlineBannerContent(const OfflineModeState& state, const AppShellTexts& texts) {
    OfflineBannerContent content;
    if (state.isOnline && state.syncStatus == SyncStatus::idle) {
        return content;
    }
    content.visible = true;
    content.count = state.pendingOperations;
    if (!state.isOnline) {
        content.fill = ShellColors::offline();
        content.icon = AppIcon::cloudOff;
        content.title = texts.offlineMode();
        content.subtitle =
            state.pendingOperations > 0 ? texts.pendingChanges(state.pendingOperations) : texts.usingCachedData();
        if (state.syncStatus == SyncStatus::syncing) {
            content.trailing = OfflineBannerTrailing::spinner;
        } else if (state.pendingOperations > 0) {
            content.trailing = OfflineBannerTrailing::countBadge;
        }
        return content;
    }
    switch (state.syncStatus) {
        case SyncStatus::syncing:
            content.fill = ShellColors::syncing();
            content.icon = AppIcon::sync;
            content.title = texts.localizations().syncing();
            content.trailing = OfflineBannerTrailing::spinner;
            break;
        case SyncStatus::partial:
            content.fill = ShellColors::syncPending();
            content.icon = AppIcon::cloudUpload;
            content.title = texts.syncPending();
            content.subtitle = texts.pendingChanges(state.pendingOperations);
            break;
        case SyncStatus::error:
            content.fill = ShellColors::syncError();
            content.icon = AppIcon::errorOutline;
            content.title = texts.syncError();
            break;
        case SyncStatus::idle:
            break;
    }
    return content;
}

OfflineBanner::OfflineBanner(ProviderContainer& container, QWidget* parent) : ColorStrip(parent) {
    setObjectName(QStringLiteral("offlineBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::sm), int(AppSpacing::lg), int(AppSpacing::sm));
    row->setSpacing(int(AppSpacing::md));
    icon_ = new IconView(AppIcon::cloudOff, 20, ShellColors::onColored(), this);
    row->addWidget(icon_);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    title_ = new QLabel(this);
    subtitle_ = new QLabel(this);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    row->addLayout(column, 1);
    spinner_ = new ShellSpinner(16, ShellColors::onColored(), this);
    row->addWidget(spinner_);
    badge_ = new QLabel(this);
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setObjectName(QStringLiteral("offlineCount"));
    badge_->setStyleSheet(QStringLiteral("#offlineCount { background: %1; border-radius: 10px; padding: 2px 8px; }")
                              .arg(styleSheetColor(ShellColors::onColoredAt(0.2))));
    row->addWidget(badge_);

    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        const std::shared_ptr<const ShellViewHooks> hooks = ref.watch(shellViewHooksProvider);
        if (hooks->offlineMode) {
            setState(hooks->offlineMode(ref));
            return;
        }
        setState(ref.watch(offlineModeProvider));
    });
}

void OfflineBanner::setState(const OfflineModeState& state) {
    state_ = state;
    render();
}

void OfflineBanner::render() {
    content_ = offlineBannerContent(state_, bannerTexts(this));
    setVisible(content_.visible);
    if (!content_.visible) {
        setFixedHeight(0);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const ThemeRef theme = themeOf(this);
    setFill(content_.fill);
    icon_->setIcon(content_.icon);
    title_->setText(content_.title);
    paintLabel(title_, roleFont(*theme, TextRole::bodyMedium, FontWeight::w700), ShellColors::onColored());
    subtitle_->setVisible(bool(content_.subtitle));
    subtitle_->setText(content_.subtitle.value_or(QString()));
    paintLabel(subtitle_, roleFont(*theme, TextRole::bodySmall), ShellColors::onColoredAt(0.8));
    spinner_->setVisible(content_.trailing == OfflineBannerTrailing::spinner);
    badge_->setVisible(content_.trailing == OfflineBannerTrailing::countBadge);
    badge_->setText(QString::number(content_.count));
    paintLabel(badge_, roleFont(*theme, TextRole::labelMedium, FontWeight::w700), ShellColors::onColored());
}

void OfflineBanner::changeEvent(QEvent* event) {
    ColorStrip::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || isThemeChange(event)) {
        render();
    }
}

// --- Impersonation strip ---------------------------------------------------------------------

ImpersonationBanner::ImpersonationBanner(ProviderContainer& container, QWidget* parent)
    : ColorStrip(parent), container_(container) {
    setObjectName(QStringLiteral("impersonationBanner"));
    setFill(ShellColors::impersonation(), false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::sm), int(AppSpacing::lg), int(AppSpacing::sm));
    row->setSpacing(int(AppSpacing::sm));
    row->addWidget(new IconView(AppIcon::adminPanelSettings, 18, ShellColors::onColored(), this));
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setMinimumWidth(0);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(message_, 1);
    switchChip_ = stripChip(AppIcon::swapHoriz, switchLabel_, 0.2, this);
    stopChip_ = stripChip(std::nullopt, stopLabel_, 0.25, this);
    row->addWidget(switchChip_);
    row->addWidget(stopChip_);
    new ClickFilter(switchChip_, [this] { switchUser(); });
    new ClickFilter(stopChip_, [this] { stopImpersonating(); });

    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        const AuthState& session = ref.watch(authProvider);
        impersonating_ = session.isImpersonating;
        name_ = session.impersonatedUserName.value_or(QString());
        render();
    });
}

QString ImpersonationBanner::messageText() const {
    return message_->property("fullText").toString();
}

void ImpersonationBanner::resizeEvent(QResizeEvent* event) {
    ColorStrip::resizeEvent(event);
    // The name is cut to the width the row leaves it.
    if (impersonating_) {
        render();
    }
}

void ImpersonationBanner::render() {
    setVisible(impersonating_);
    if (!impersonating_) {
        setFixedHeight(0);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const ThemeRef theme = themeOf(this);
    const AppShellTexts texts = bannerTexts(this);
    const QFont bold = roleFont(*theme, TextRole::bodyMedium, FontWeight::w700);
    const QString full = texts.impersonatingUser(name_);
    paintLabel(message_, bold, ShellColors::onColored());
    const int room = std::max(40, width() - switchChip_->sizeHint().width() - stopChip_->sizeHint().width() - 100);
    message_->setText(QFontMetrics(bold).elidedText(full, Qt::ElideRight, room));
    message_->setToolTip(full);
    message_->setProperty("fullText", full);
    const QFont chipFont = roleFont(*theme, TextRole::labelMedium, FontWeight::w600);
    switchLabel_->setText(texts.switchUser());
    paintLabel(switchLabel_, chipFont, ShellColors::onColored());
    stopLabel_->setText(texts.localizations().quoteFollowUpsStop());
    paintLabel(stopLabel_, chipFont, ShellColors::onColored());
}

void ImpersonationBanner::changeEvent(QEvent* event) {
    ColorStrip::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || isThemeChange(event)) {
        render();
    }
}

QCoro::Task<> ImpersonationBanner::switchUser() {
    const QString target = QStringLiteral("/settings/admin-users");
    co_await endImpersonation(target);
}

QCoro::Task<> ImpersonationBanner::stopImpersonating() {
    const QString target = QStringLiteral("/dashboard");
    co_await endImpersonation(target);
}

QCoro::Task<> ImpersonationBanner::endImpersonation(QString then) {
    QPointer<ImpersonationBanner> self(this);
    ProviderContainer* container = &container_;
    QPointer<Router> router = router_ ? router_.data() : routerFor(this);
    try {
        const auto stop = container->read(shellViewHooksProvider)->stopImpersonation;
        QCoro::Task<> ending = stop ? stop(*container) : container->notifier(authProvider).stopImpersonation();
        co_await std::move(ending);
    } catch (const std::exception& e) {
        // Ending reports no failure of its own; the gates take over if the session ended.
        qWarning("[Impersonation] ending failed: %s", e.what());
    }
    // The banner may be gone by now (the session changed); the reset and the navigation
    // still belong to this action.
    Q_UNUSED(self);
    invalidateAllUserProviders(*container);
    if (router) {
        router->go(then);
    }
}

// --- Company set-up bar ----------------------------------------------------------------------

FinishCompanySetupBar::FinishCompanySetupBar(QWidget* parent) : ThemedWidget(parent) {
    setObjectName(QStringLiteral("finishCompanySetupBar"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
    row->setSpacing(int(AppSpacing::md));
    icon_ = new IconView(AppIcon::storefront, 22, QColor(), this);
    row->addWidget(icon_);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    title_ = new QLabel(this);
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(hint_);
    row->addLayout(column, 1);
    chevron_ = new IconView(AppIcon::chevronRight, 22, QColor(), this);
    row->addWidget(chevron_);
}

QString FinishCompanySetupBar::titleText() const {
    return title_->text();
}

QString FinishCompanySetupBar::hintText() const {
    return hint_->text();
}

void FinishCompanySetupBar::restyle(const AppThemeData& theme) {
    const AppShellTexts texts = bannerTexts(this);
    fill_ = SchemeRoles::primaryContainer(theme.colorScheme);
    const QColor on = SchemeRoles::onPrimaryContainer(theme.colorScheme);
    icon_->setColor(on);
    chevron_->setColor(on);
    title_->setText(texts.localizations().setUpYourCompany());
    styleLabel(title_, roleFont(theme, TextRole::titleSmall, FontWeight::w700), on);
    hint_->setText(texts.finishCompanySetupHint());
    styleLabel(hint_, roleFont(theme, TextRole::bodySmall), on);
    update();
}

void FinishCompanySetupBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
}

void FinishCompanySetupBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        if (Router* router = routerFor(this)) {
            router->push(QStringLiteral("/company/setup"));
        }
        emit opened();
    }
}

void FinishCompanySetupBar::changeEvent(QEvent* event) {
    ThemedWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        restyleNow();
    }
}

// --- Concierge note --------------------------------------------------------------------------

ConciergePrefillBanner::ConciergePrefillBanner(QWidget* parent) : ThemedWidget(parent) {
    setObjectName(QStringLiteral("conciergePrefillBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
    row->setSpacing(int(AppSpacing::md));
    icon_ = new IconView(AppIcon::autoAwesome, 20, QColor(), this);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    title_ = new QLabel(this);
    body_ = new QLabel(this);
    title_->setWordWrap(true);
    body_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(body_);
    row->addLayout(column, 1);
}

QString ConciergePrefillBanner::titleText() const {
    return title_->text();
}

QString ConciergePrefillBanner::bodyText() const {
    return body_->text();
}

void ConciergePrefillBanner::restyle(const AppThemeData& theme) {
    const AppShellTexts texts = bannerTexts(this);
    fill_ = SchemeRoles::primaryContainer(theme.colorScheme);
    radius_ = scaledRadius(this, 12.0);
    const QColor on = SchemeRoles::onPrimaryContainer(theme.colorScheme);
    icon_->setColor(on);
    title_->setText(texts.conciergePrefillBannerTitle());
    styleLabel(title_, roleFont(theme, TextRole::titleSmall, FontWeight::w700), on);
    body_->setText(texts.conciergePrefillBannerBody());
    styleLabel(body_, roleFont(theme, TextRole::bodySmall), on);
    update();
}

void ConciergePrefillBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

void ConciergePrefillBanner::changeEvent(QEvent* event) {
    ThemedWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        restyleNow();
    }
}

// --- Page selection area ---------------------------------------------------------------------

PageSelectionArea::PageSelectionArea(Router* router, QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    Q_UNUSED(router);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!child_) {
        child_ = new QWidget(this);
    }
    layout->addWidget(child_);
}

}  // namespace calvora
