#include "presentation/common/scaffold/shortcut_views.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/shortcuts/platform_modifiers.h"
#include "core/shortcuts/shortcut_scope.h"
#include "core/shortcuts/shortcut_texts.h"
#include "core/state/consumer.h"
#include "core/theme/app_spacing.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/controls/filter_chip_group.h"
#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/view_kit.h"

namespace calvora {

namespace {

constexpr int kHelpMaxSide = 600;

QWidget* shortcutChip(const ShortcutInfo& info, QWidget* parent) {
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("shortcutChip"));
    chip->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(int(AppSpacing::md), int(AppSpacing::sm) - 2, int(AppSpacing::sm), int(AppSpacing::sm) - 2);
    row->setSpacing(12);
    auto* action = new QLabel(info.action, chip);
    action->setObjectName(QStringLiteral("shortcutAction"));
    auto* keys = new QLabel(info.keys, chip);
    keys->setObjectName(QStringLiteral("shortcutKeys"));
    row->addWidget(action);
    row->addWidget(keys);
    return chip;
}

}  // namespace

// --- Help dialog -------------------------------------------------------------------------------

ShortcutsHelpDialog::ShortcutsHelpDialog(const KeyboardShortcutsService& service, QWidget* parent)
    : ThemedWidget(parent) {
    setObjectName(QStringLiteral("shortcutsHelpDialog"));
    setMaximumSize(kHelpMaxSide, kHelpMaxSide);
    categories_ = service.allShortcutsByCategory(AppLocalizations::of(parent ? parent : this));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("shortcutsHeader"));
    header_->setAttribute(Qt::WA_StyledBackground, true);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(int(AppSpacing::xl), int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg));
    headerRow->setSpacing(int(AppSpacing::md));
    headerRow->addWidget(new IconView(AppIcon::keyboard, 24, QColor(), header_));
    title_ = new QLabel(header_);
    headerRow->addWidget(title_);
    platform_ = new QLabel(QStringLiteral("Windows/Linux"), header_);
    headerRow->addWidget(platform_);
    headerRow->addStretch(1);
    close_ = new QToolButton(header_);
    close_->setAutoRaise(true);
    close_->setObjectName(QStringLiteral("shortcutsClose"));
    connect(close_, &QToolButton::clicked, this, [this] {
        if (OverlayRoute* route = OverlayRoute::enclosing(this)) {
            route->close();
        }
    });
    headerRow->addWidget(close_);
    column->addWidget(header_);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(int(AppSpacing::xl), int(AppSpacing::lg), int(AppSpacing::xl), int(AppSpacing::lg));
    bodyColumn->setSpacing(0);
    for (int i = 0; i < categories_.size(); ++i) {
        if (i > 0) {
            bodyColumn->addSpacing(20);
        }
        auto* title = new QLabel(categories_[i].title, body);
        categoryLabels_.append(title);
        bodyColumn->addWidget(title);
        bodyColumn->addSpacing(int(AppSpacing::sm));
        auto* flowHost = new QWidget(body);
        flowHost->setObjectName(QStringLiteral("shortcutCategory"));
        flowHost->setProperty("shortcutCount", int(categories_[i].shortcuts.size()));
        auto* flow = new FlowLayout(flowHost, 8, 8);
        for (const ShortcutInfo& info : categories_[i].shortcuts) {
            QWidget* chip = shortcutChip(info, flowHost);
            chips_.append(chip);
            flow->addWidget(chip);
        }
        bodyColumn->addWidget(flowHost);
    }
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    footer_ = new QLabel(this);
    footer_->setAlignment(Qt::AlignRight);
    footer_->setContentsMargins(int(AppSpacing::xl), int(AppSpacing::sm), int(AppSpacing::xl), int(AppSpacing::lg));
    column->addWidget(footer_);
}

QStringList ShortcutsHelpDialog::categoryTitles() const {
    QStringList titles;
    for (const QLabel* label : categoryLabels_) {
        titles << label->text();
    }
    return titles;
}

QList<int> ShortcutsHelpDialog::categorySizes() const {
    QList<int> sizes;
    for (const QWidget* host : findChildren<QWidget*>(QStringLiteral("shortcutCategory"))) {
        sizes << host->findChildren<QWidget*>(QStringLiteral("shortcutChip")).size();
    }
    return sizes;
}

QString ShortcutsHelpDialog::footerText() const {
    return footer_->text();
}

void ShortcutsHelpDialog::restyle(const AppThemeData& theme) {
    const ShortcutTexts texts(AppLocalizations::of(this));
    const ColorScheme& scheme = theme.colorScheme;
    fill_ = scheme.surfaceContainerHigh.isValid() ? scheme.surfaceContainerHigh : scheme.surface;
    radius_ = scaledRadius(this, 28.0);
    const QColor onHeader = SchemeRoles::onPrimaryContainer(scheme);
    header_->setStyleSheet(QStringLiteral("#shortcutsHeader { background: %1; border-top-left-radius: %2px;"
                                          " border-top-right-radius: %2px; }")
                               .arg(styleSheetColor(SchemeRoles::primaryContainer(scheme)))
                               .arg(int(radius_)));
    if (auto* icon = header_->findChild<IconView*>()) {
        icon->setColor(onHeader);
    }
    title_->setText(texts.keyboardShortcutsTitle());
    styleLabel(title_, roleFont(theme, TextRole::titleLarge, FontWeight::w600), onHeader);
    QColor dim = onHeader;
    dim.setAlphaF(0.6);
    styleLabel(platform_, roleFont(theme, TextRole::labelSmall), dim);
    close_->setIcon(appIcon(AppIcon::close, onHeader, 20));
    close_->setToolTip(texts.localizations().close());
    for (QLabel* label : categoryLabels_) {
        styleLabel(label, roleFont(theme, TextRole::titleSmall, FontWeight::w700), scheme.primary);
    }
    const int chipRadius = int(scaledRadius(this, 8.0));
    QColor chipFill = scheme.primary;
    chipFill.setAlphaF(0.06);
    QColor capBorder = scheme.outlineVariant;
    for (QWidget* chip : chips_) {
        chip->setStyleSheet(QStringLiteral("#shortcutChip { background: %1; border-radius: %2px; }"
                                           " #shortcutKeys { background: %3; border: 1px solid %4; border-radius: 4px;"
                                           " padding: 2px 6px; }")
                                .arg(styleSheetColor(chipFill))
                                .arg(chipRadius)
                                .arg(styleSheetColor(scheme.surface))
                                .arg(styleSheetColor(capBorder)));
        styleLabel(chip->findChild<QLabel*>(QStringLiteral("shortcutAction")), roleFont(theme, TextRole::bodyMedium),
                   scheme.onSurface);
        QFont mono = roleFont(theme, TextRole::labelSmall, FontWeight::w600);
        mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
        mono.setStyleHint(QFont::Monospace);
        styleLabel(chip->findChild<QLabel*>(QStringLiteral("shortcutKeys")), mono, scheme.onSurface);
    }
    footer_->setText(texts.pressShortcutToOpenHelp(PlatformModifiers::formatShortcut(QStringLiteral("/"))));
    styleLabel(footer_, roleFont(theme, TextRole::bodySmall), SchemeRoles::outline(scheme));
    update();
}

void ShortcutsHelpDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

DialogRoute* showShortcutsHelpDialog(QWidget* context, const KeyboardShortcutsService& service) {
    if (!context) {
        return nullptr;
    }
    auto* dialog = new ShortcutsHelpDialog(service, context);
    dialog->setParent(nullptr);
    return DialogRoute::open(context, dialog, {.barrierDismissible = true});
}

DialogRoute* showShortcutsHelpDialog(QWidget* context) {
    ProviderContainer* container = containerOf(context);
    if (!container) {
        const KeyboardShortcutsService service;
        return showShortcutsHelpDialog(context, service);
    }
    const auto service = container->read(keyboardShortcutsProvider);
    return showShortcutsHelpDialog(context, *service);
}

// --- Wrappers ----------------------------------------------------------------------------------

namespace {

void holdChild(QWidget* wrapper, QWidget* child) {
    auto* layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

std::function<void()> orNothing(std::function<void()> callback) {
    return callback ? std::move(callback) : std::function<void()>([] {});
}

}  // namespace

ListShortcutsWrapper::ListShortcutsWrapper(const KeyboardShortcutsService& service, QWidget* child, Callbacks callbacks,
                                           QWidget* parent)
    : QWidget(parent), child_(child ? child : new QWidget), autofocus_(callbacks.autofocus) {
    holdChild(this, child_);
    setFocusPolicy(Qt::StrongFocus);
    scope_ = new ShortcutScope(this, service.listShortcuts());
    scope_->bind(ShortcutIntent::NewItemIntent, orNothing(callbacks.onNewItem));
    scope_->bind(ShortcutIntent::SearchIntent, orNothing(callbacks.onSearch));
    scope_->bind(ShortcutIntent::FiltersIntent, orNothing(callbacks.onFilters));
    scope_->bind(ShortcutIntent::RefreshIntent, orNothing(callbacks.onRefresh));
}

ListShortcutsWrapper::ListShortcutsWrapper(ProviderContainer& container, QWidget* child, Callbacks callbacks,
                                           QWidget* parent)
    : ListShortcutsWrapper(*container.read(keyboardShortcutsProvider), child, std::move(callbacks), parent) {
}

void ListShortcutsWrapper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!autofocus_) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) {
        setFocus(Qt::OtherFocusReason);
    }
}

FormShortcutsWrapper::FormShortcutsWrapper(const KeyboardShortcutsService& service, QWidget* child,
                                           std::function<void()> onSave, bool autofocus, QWidget* parent)
    : QWidget(parent), child_(child ? child : new QWidget), autofocus_(autofocus) {
    holdChild(this, child_);
    // Never a stop of Tab; focus only when asked to take it.
    setFocusPolicy(autofocus ? Qt::ClickFocus : Qt::NoFocus);
    scope_ = new ShortcutScope(this, service.formShortcuts());
    scope_->bind(ShortcutIntent::SaveIntent, orNothing(std::move(onSave)));
    scope_->bind(ShortcutIntent::SubmitAndCloseIntent, [] {});
}

FormShortcutsWrapper::FormShortcutsWrapper(ProviderContainer& container, QWidget* child, std::function<void()> onSave,
                                           bool autofocus, QWidget* parent)
    : FormShortcutsWrapper(*container.read(keyboardShortcutsProvider), child, std::move(onSave), autofocus, parent) {
}

void FormShortcutsWrapper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (autofocus_) {
        setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace calvora
