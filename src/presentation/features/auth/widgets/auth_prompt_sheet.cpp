#include "presentation/features/auth/widgets/auth_prompt_sheet.h"

#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/app_bottom_sheet.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/features/auth/auth_texts.h"
#include "presentation/features/auth/screens/login_screen.h"
#include "presentation/features/auth/screens/register_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kSheetCloseIconSize = 24;

}  // namespace

AuthPromptSheet::AuthPromptSheet(std::function<void()> dismissForLater, QWidget* parent)
    : ThemedWidget(parent), dismissForLater_(std::move(dismissForLater)) {
    setObjectName(QStringLiteral("authPromptSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, int(AppSpacing::sm));
    column->setSpacing(0);
    column->addWidget(AppBottomSheet::dragHandle(this));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::sm), int(AppSpacing::sm), int(AppSpacing::sm));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("promptTitle"));
    header->addWidget(title_, 1);
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("close"));
    close_->setAutoRaise(true);
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QToolButton::clicked, this, [this] { closeSheet(); });
    header->addWidget(close_);
    column->addLayout(header);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("promptTabs"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(true);
    tabs_->addTab(QString());
    tabs_->addTab(QString());
    column->addWidget(tabs_);

    pages_ = new QStackedWidget(this);
    login_ = new LoginScreen(true, pages_);
    register_ = new RegisterScreen(true, std::nullopt, pages_);
    pages_->addWidget(login_);
    pages_->addWidget(register_);
    column->addWidget(pages_, 1);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { setCurrentTab(index); });
    setCurrentTab(0);

    guest_ = new QPushButton(this);
    guest_->setObjectName(QStringLiteral("continueAsGuest"));
    connect(guest_, &QPushButton::clicked, this, [this] {
        if (dismissForLater_) {
            dismissForLater_();
        }
        closeSheet();
    });
    column->addWidget(guest_, 0, Qt::AlignHCenter);

    if (LocalizationScope* scope = LocalizationScope::instance()) {
        connect(scope, &LocalizationScope::changed, this, [this] { retranslate(); });
    }
    retranslate();
}

BottomSheetRoute* AuthPromptSheet::show(QWidget* context, std::function<void()> dismissForLater) {
    BottomSheetOptions options;
    options.initialChildSize = kInitialHeight;
    options.minChildSize = kMinHeight;
    options.maxChildSize = kMaxHeight;
    return AppBottomSheet::show(
        context, [dismissForLater](QWidget*) { return new AuthPromptSheet(dismissForLater); }, options);
}

int AuthPromptSheet::currentTab() const {
    return tabs_->currentIndex();
}

void AuthPromptSheet::setCurrentTab(int index) {
    if (tabs_->currentIndex() != index) {
        tabs_->setCurrentIndex(index);
    }
    pages_->setCurrentIndex(index);
    // Only the view on show speaks for the session (messages, field errors).
    login_->setActive(index == 0);
    register_->setActive(index == 1);
}

void AuthPromptSheet::closeSheet() {
    if (OverlayRoute* route = OverlayRoute::enclosing(this)) {
        route->dismiss();
    }
}

void AuthPromptSheet::retranslate() {
    const AppLocalizations shared = AppLocalizations::of(this);
    const AuthTexts words(shared);
    title_->setText(words.loginToAccessFeatures());
    close_->setToolTip(shared.close());
    tabs_->setTabText(0, shared.signIn());
    tabs_->setTabText(1, words.createAccount());
    guest_->setText(words.continueAsGuest());
}

void AuthPromptSheet::restyle(const AppThemeData& theme) {
    styleText(title_, theme, TextRole::titleMedium, std::nullopt, FontWeight::w600);
    styleIconButton(close_, AppIcon::close, theme.colorScheme.onSurface, kSheetCloseIconSize);
    styleButton(guest_, theme, ButtonKind::text);
    // Text tabs with a line under the current one in the primary colour.
    const ColorScheme& scheme = theme.colorScheme;
    tabs_->setFont(theme.font(TextRole::titleSmall));
    tabs_->setStyleSheet(
        QStringLiteral("QTabBar { background: transparent; border: none; border-bottom: 1px solid %1; }"
                       "QTabBar::tab { background: transparent; color: %2; border: none;"
                       " border-bottom: 2px solid transparent; padding: %3px %4px; }"
                       "QTabBar::tab:selected { color: %5; border-bottom: 2px solid %5; }"
                       "QTabBar::tab:hover:!selected { color: %6; }")
            .arg(styleSheetColor(scheme.outlineVariant), styleSheetColor(onSurfaceVariantOf(theme)))
            .arg(int(AppSpacing::md))
            .arg(int(AppSpacing::lg))
            .arg(styleSheetColor(scheme.primary), styleSheetColor(scheme.onSurface)));
}

}  // namespace calvora
