#include "presentation/features/auth/screens/select_user_type_screen.h"

#include "core/async/detach.h"
#include "core/theme/app_spacing.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/features/auth/widgets/user_type_card.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kUserTypeMaxWidth = 560;
constexpr int kUserTypeButtonHeight = 48;

}  // namespace

SelectUserTypeScreen::SelectUserTypeScreen(QWidget* parent) : AuthView(parent) {
    setObjectName(QStringLiteral("selectUserTypeScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    bar_ = new AuthPageBar(false, this);
    skip_ = new QPushButton;
    skip_->setObjectName(QStringLiteral("skip"));
    connect(skip_, &QPushButton::clicked, this, [this] { detach(skip(), "user type skip"); });
    bar_->setTrailing(skip_);
    outer->addWidget(bar_);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    heading_ = new QLabel(body);
    heading_->setWordWrap(true);
    column->addWidget(heading_);
    column->addSpacing(int(AppSpacing::xl));
    for (const UserType type : {UserType::fabricator, UserType::professional, UserType::homeowner}) {
        auto* card = new UserTypeCard(type, UserTypeCard::Look::detailed, body);
        card->setSelected(type == selected_);
        connect(card, &UserTypeCard::clicked, this, [this, type] { selectUserType(type); });
        column->addWidget(card);
        column->addSpacing(int(AppSpacing::md));
        cards_.append(card);
    }
    column->addSpacing(int(AppSpacing::lg));
    continue_ = new AuthBusyButton(QString(), body);
    continue_->setObjectName(QStringLiteral("continue"));
    continue_->setMinimumHeight(kUserTypeButtonHeight);
    connect(continue_, &QPushButton::clicked, this, [this] { detach(continueWithSelection(), "user type"); });
    column->addWidget(continue_);
    column->addSpacing(int(AppSpacing::md));
    laterHint_ = new QLabel(body);
    laterHint_->setAlignment(Qt::AlignCenter);
    laterHint_->setWordWrap(true);
    column->addWidget(laterHint_);
    outer->addWidget(makeCentredScroll(body, kUserTypeMaxWidth, false, this), 1);

    retranslate();
    finishConstruction();
}

void SelectUserTypeScreen::selectUserType(UserType type) {
    selected_ = type;
    for (UserTypeCard* card : cards_) {
        card->setSelected(card->type() == type);
    }
}

void SelectUserTypeScreen::sessionUpdated(const AuthState& state) {
    const bool loading = state.status == AuthStatus::loading;
    continue_->setBusy(loading);
    skip_->setEnabled(!loading);
}

void SelectUserTypeScreen::sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) {
    Q_UNUSED(previous);
    // A validation failure of the type puts its messages into the fields of the state;
    // there is no field here to show them, and no general message either.
    if (next.errorMessage && (!next.fieldErrors || next.fieldErrors->isEmpty())) {
        SnackBarHelper::showError(this, *next.errorMessage);
        if (AuthNotifier* notifier = auth()) {
            notifier->clearError();
        }
    }
}

QCoro::Task<> SelectUserTypeScreen::continueWithSelection() {
    AuthNotifier* notifier = auth();
    if (!notifier || session().status == AuthStatus::loading) {
        co_return;
    }
    const UserType type = selected_;
    QPointer<SelectUserTypeScreen> self(this);
    auto saving = notifier->updateUserType(type);
    const bool saved = co_await saving;
    if (self && saved) {
        // A fabricator sets up the company next, even when the user already has one.
        go(type == UserType::fabricator ? QStringLiteral("/company/setup") : postSignInRoute(session()));
    }
}

QCoro::Task<> SelectUserTypeScreen::skip() {
    AuthNotifier* notifier = auth();
    if (!notifier || session().status == AuthStatus::loading) {
        co_return;
    }
    QPointer<SelectUserTypeScreen> self(this);
    auto skipping = notifier->skipUserType();
    const bool skipped = co_await skipping;
    if (self && skipped) {
        go(postSignInRoute(session()));
    }
}

void SelectUserTypeScreen::retranslate() {
    const AppLocalizations shared = l10n();
    const AuthTexts words = texts();
    bar_->setTitle(words.completeProfile());
    skip_->setText(shared.skip());
    heading_->setText(words.selectAccountType());
    continue_->setLabel(shared.continueAction());
    laterHint_->setText(words.canChangeSettingsLater());
}

void SelectUserTypeScreen::restyle(const AppThemeData& theme) {
    styleButton(skip_, theme, ButtonKind::text);
    styleText(heading_, theme, TextRole::headlineSmall, std::nullopt, FontWeight::w700);
    styleButton(continue_, theme, ButtonKind::filled);
    styleText(laterHint_, theme, TextRole::bodySmall, onSurfaceVariantOf(theme));
}

}  // namespace calvora
