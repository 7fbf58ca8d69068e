#include "presentation/common/views/settings_tiles.h"

#include "core/async/detach.h"
#include "core/constants/app_breakpoints.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/section_cards.h"
#include "presentation/common/views/view_kit.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <QtMath>

namespace calvora {

namespace {

constexpr const char* kLockProperty = "calvoraSettingsLocked";

void tileIcon(QLabel* view, const QIcon& icon, int size, const QColor& color) {
    view->setPixmap(tintedIconPixmap(icon, size, color, view->devicePixelRatioF()));
    view->setFixedSize(size, size);
}

QColor disabledColor(const AppThemeData& theme) {
    return withOpacity(theme.colorScheme.onSurface, 0.38);
}

}  // namespace

// --- SettingsLockScope --------------------------------------------------------------------

void SettingsLockScope::setLocked(QWidget* group, bool locked) {
    if (!group)
        return;
    group->setProperty(kLockProperty, locked);
    // Tiles inside repaint with their new trailing part.
    for (SettingsNavTile* tile : group->findChildren<SettingsNavTile*>())
        tile->setLocked(tile->property("calvoraOwnLock").toBool());
}

bool SettingsLockScope::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kLockProperty);
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

// --- SettingsScopeChip --------------------------------------------------------------------

SettingsScopeChip::SettingsScopeChip(SettingsScope scope, bool compact, QWidget* parent)
    : QWidget(parent), scope_(scope), compact_(compact) {
    const AppLocalizations texts = viewTexts(this);
    setToolTip(scope_ == SettingsScope::company ? texts.scopeCompanyHint() : texts.scopePersonalHint());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SettingsScopeChip::setCompact(bool compact) {
    compact_ = compact;
    updateGeometry();
    update();
}

QString SettingsScopeChip::text() const {
    const AppLocalizations texts = viewTexts(this);
    return scope_ == SettingsScope::company ? texts.scopeCompany() : texts.scopePersonal();
}

QColor SettingsScopeChip::background() const {
    const ColorScheme& s = themeOf(this)->colorScheme;
    return scope_ == SettingsScope::company ? s.tertiaryContainer : SchemeRoles::highestSurface(s);
}

QColor SettingsScopeChip::foreground() const {
    const ColorScheme& s = themeOf(this)->colorScheme;
    return scope_ == SettingsScope::company ? s.onTertiaryContainer : SchemeRoles::mutedText(s);
}

QFont SettingsScopeChip::textFont() const {
    return roleFont(*themeOf(this), TextRole::labelSmall, FontWeight::w600, 10.0);
}

QSize SettingsScopeChip::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    const double h = std::max(12.0, metrics.height()) + 4;
    double w = 12 + 12;
    if (!compact_)
        w += 4 + metrics.horizontalAdvance(text());
    return QSize(qCeil(w), qCeil(h));
}

void SettingsScopeChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = std::min(scaledRadius(this, 20.0), height() / 2.0);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), r, r);
    painter.fillPath(pill, background());
    const QColor fg = foreground();
    const DisplayIcon glyph = scope_ == SettingsScope::company ? DisplayIcon::business : DisplayIcon::personOutline;
    paintDisplayIcon(painter, glyph, QRectF(6, height() / 2.0 - 6, 12, 12), fg);
    if (compact_)
        return;
    painter.setFont(textFont());
    painter.setPen(fg);
    painter.drawText(QRectF(22, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- SettingsScopeTitle -------------------------------------------------------------------

SettingsScopeTitle::SettingsScopeTitle(const QString& title, SettingsScope scope, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    title_ = new QLabel(title, this);
    // The title may shrink (the chip keeps its size); an explicit minimum overrides the
    // label's own, which is its whole text.
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    title_->setMinimumWidth(1);
    chip_ = new SettingsScopeChip(scope, false, this);
    row->addWidget(title_, 0);
    row->addWidget(chip_);
    row->addStretch(1);
    const auto theme = themeOf(this);
    styleLabel(title_, roleFont(*theme, TextRole::titleLarge), theme->textColor(TextRole::titleLarge));
    new WindowWidthWatcher(this, [this] { update600(); });
    update600();
}

void SettingsScopeTitle::update600() {
    chip_->setCompact(AppBreakpoints::windowWidth(this) < AppBreakpoints::tablet);
}

// --- SettingsCard -------------------------------------------------------------------------

SettingsCard::SettingsCard(const QString& title, const QIcon& icon, const QList<QWidget*>& children,
                           std::optional<SettingsScope> scope, QWidget* parent)
    : DecoratedBox(parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new SubsectionHeader(title, icon, body);
    header_->setIconSize(20);
    header_->setPadding({16, 16, 16, 8});
    if (scope)
        header_->setScopeChip(new SettingsScopeChip(*scope, false));
    column->addWidget(header_);
    for (QWidget* child : children) {
        if (child)
            column->addWidget(child);
    }
    setContent(body);
    updateClip();
}

void SettingsCard::setHeaderIconSize(double size) {
    header_->setIconSize(size);
}

void SettingsCard::setHeaderPadding(const EdgeInsets& padding) {
    header_->setPadding(padding);
}

DecoratedBox::Decoration SettingsCard::decoration(const AppThemeData& theme) const {
    Decoration look;
    look.fill = theme.card.color;
    if (theme.card.shape.side) {
        look.border = theme.card.shape.side->color;
        look.borderWidth = theme.card.shape.side->width;
    }
    look.radius = theme.card.shape.radius.topLeft.x;
    look.scaleRadius = false;
    look.clipContent = true;
    return look;
}

// --- SettingsTileServices -----------------------------------------------------------------

std::shared_ptr<const SettingsTileServices> SettingsTileServices::defaults() {
    auto services = std::make_shared<SettingsTileServices>();
    services->confirm = [](QWidget* context, ConfirmationDialogOptions options) {
        return ConfirmationDialog::show(context, std::move(options));
    };
    services->push = [](QWidget* context, const QString& route) {
        if (Router* router = RouterView::routerOf(context))
            router->push(route);
    };
    return services;
}

namespace {

// The services of the tile's container; the defaults outside one.
std::shared_ptr<const SettingsTileServices> tileServices(const QWidget* tile) {
    if (ProviderContainer* container = containerOf(tile))
        return container->read(settingsTileServicesProvider);
    return SettingsTileServices::defaults();
}

}  // namespace

// --- SettingsNavTile ----------------------------------------------------------------------

SettingsNavTile::SettingsNavTile(const QIcon& icon, const QString& title, bool enabled, QWidget* parent)
    : QWidget(parent), iconSource_(icon), titleText_(title), enabled_(enabled) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    icon_ = new QLabel(this);
    row->addWidget(icon_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new QLabel(title, this);
    title_->setWordWrap(true);
    subtitleLabel_ = new QLabel(this);
    subtitleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(title_);
    texts->addWidget(subtitleLabel_);
    row->addLayout(texts, 1);
    trailingRow_ = new QHBoxLayout;
    trailingRow_->setSpacing(4);
    row->addLayout(trailingRow_);
    lockIcon_ = new QLabel(this);
    chevron_ = new QLabel(this);
    trailingRow_->addWidget(lockIcon_);
    trailingRow_->addWidget(chevron_);
    setCursor(Qt::PointingHandCursor);
    rebuild();
}

void SettingsNavTile::setSubtitle(const std::optional<QString>& subtitle) {
    subtitle_ = subtitle;
    rebuild();
}

void SettingsNavTile::setDisabledSubtitle(const std::optional<QString>& subtitle) {
    disabledSubtitle_ = subtitle;
    rebuild();
}

void SettingsNavTile::setTapAction(std::function<void()> action) {
    tapAction_ = std::move(action);
}

void SettingsNavTile::setTrailing(QWidget* trailing) {
    if (trailing_)
        trailing_->deleteLater();
    trailing_ = trailing;
    if (trailing_)
        trailingRow_->insertWidget(0, trailing_);
    rebuild();
}

void SettingsNavTile::setRoute(const std::optional<QString>& route) {
    route_ = route;
}

void SettingsNavTile::setLocked(bool locked) {
    locked_ = locked;
    setProperty("calvoraOwnLock", locked);
    rebuild();
}

void SettingsNavTile::setScope(std::optional<SettingsScope> scope) {
    scope_ = scope;
    if (scopeChip_) {
        scopeChip_->deleteLater();
        scopeChip_ = nullptr;
    }
    if (scope_) {
        scopeChip_ = new SettingsScopeChip(*scope_, false, this);
        trailingRow_->insertWidget(trailingRow_->indexOf(chevron_), scopeChip_);
    }
    rebuild();
}

void SettingsNavTile::setEnabledForUser(bool enabled) {
    enabled_ = enabled;
    rebuild();
}

bool SettingsNavTile::isLocked() const {
    return locked_ || SettingsLockScope::of(parentWidget());
}

bool SettingsNavTile::looksActive() const {
    return enabled_ || isLocked();
}

std::optional<QString> SettingsNavTile::shownSubtitle() const {
    if (looksActive())
        return subtitle_;
    return disabledSubtitle_.value_or(viewTexts(this).administratorsOnly());
}

bool SettingsNavTile::showsLockIcon() const {
    return isLocked();
}

void SettingsNavTile::rebuild() {
    const auto theme = themeOf(this);
    const ColorScheme& s = theme->colorScheme;
    const bool active = looksActive();
    const bool locked = isLocked();
    const QColor content = active ? s.onSurface : disabledColor(*theme);
    tileIcon(icon_, iconSource_, 24, active ? SchemeRoles::mutedText(s) : disabledColor(*theme));
    styleLabel(title_, roleFont(*theme, TextRole::bodyLarge), content);
    title_->setMaximumHeight(qCeil(QFontMetricsF(title_->font()).lineSpacing() * 2) + 1);
    const std::optional<QString> subtitle = shownSubtitle();
    subtitleLabel_->setVisible(subtitle.has_value());
    if (subtitle) {
        TextStyle small = theme->textTheme.bodySmall;
        small.fontSize = 12;
        const QFont font = theme->font(small);
        styleLabel(subtitleLabel_, font, active ? withOpacity(SchemeRoles::mutedText(s), 0.65) : disabledColor(*theme));
        subtitleLabel_->setText(*subtitle);
        subtitleLabel_->setToolTip(*subtitle);
    }
    // Trailing part: lock, else the given view, else scope chip and chevron.
    lockIcon_->setVisible(locked);
    if (locked)
        tileIcon(lockIcon_, displayIcon(DisplayIcon::lock), 20, withOpacity(SchemeRoles::mutedText(s), 0.6));
    if (trailing_)
        trailing_->setVisible(!locked);
    if (scopeChip_)
        scopeChip_->setVisible(!locked && !trailing_);
    chevron_->setVisible(!locked && !trailing_);
    tileIcon(chevron_, displayIcon(DisplayIcon::chevronRight), 24,
             enabled_ ? SchemeRoles::mutedText(s) : disabledColor(*theme));
    setCursor(locked || enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QCoro::Task<> SettingsNavTile::tap() {
    if (isLocked()) {
        auto prompt = promptCompanySetup();
        co_await prompt;
        co_return;
    }
    if (!enabled_)
        co_return;
    emit tapped();
    if (route_) {
        recordRouteUsage();
        if (tapAction_)
            tapAction_();
        else if (const auto services = tileServices(this); services->push)
            services->push(this, *route_);
        co_return;
    }
    if (tapAction_)
        tapAction_();
}

QCoro::Task<> SettingsNavTile::promptCompanySetup() {
    const AppLocalizations texts = viewTexts(this);
    ConfirmationDialogOptions options;
    options.title = titleText_;
    options.message = texts.setUpCompanyToUnlock();
    options.confirmLabel = texts.setUpBusiness();
    options.icon = AppIcon::lockOpen;
    QPointer<SettingsNavTile> self(this);
    // Held by this frame: the tile may go while the question is open.
    const std::shared_ptr<const SettingsTileServices> services = tileServices(this);
    if (!services->confirm)
        co_return;
    auto question = services->confirm(this, options);
    const std::optional<bool> answer = co_await question;
    if (!self || answer != true)
        co_return;
    if (services->push)
        services->push(self, QStringLiteral("/company/setup"));
}

void SettingsNavTile::recordRouteUsage() {
    if (!route_ || route_->isEmpty())
        return;
    if (const auto services = tileServices(this); services->recordRecent)
        services->recordRecent(*route_);
}

void SettingsNavTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        detach(tap(), "settings tile");
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SettingsNavTile::paintEvent(QPaintEvent*) {
    if (!hovered_ || !looksActive())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(themeOf(this)->colorScheme.onSurface, 0.05));
}

void SettingsNavTile::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovered_ = true;
    update();
}

void SettingsNavTile::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered_ = false;
    update();
}

void SettingsNavTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        rebuild();
}

void SettingsNavTile::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    rebuild();
}

}  // namespace calvora
