#include "presentation/features/profile/screens/change_password_screen.h"

#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/theme/app_spacing.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/views/settings_tiles.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/features/profile/profile_texts.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kPasswordFormWidth = 560;
constexpr double kEyeIconSize = 20;
constexpr int kMinimumPasswordLength = 8;

}  // namespace

ChangePasswordScreen::ChangePasswordScreen(QWidget* parent) : ContainerPage(parent) {
}

FormTextField* ChangePasswordScreen::passwordField(const QString& label, AppIcon icon) {
    auto* field = new FormTextField(label, icon);
    field->input()->setEchoMode(QLineEdit::Password);
    auto* eye = new QToolButton;
    eye->setAutoRaise(true);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setIconSize(QSize(int(kEyeIconSize), int(kEyeIconSize)));
    connect(eye, &QToolButton::clicked, this, [this, field] {
        QLineEdit* input = field->input();
        input->setEchoMode(input->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
        refreshEyes();
    });
    field->setTrailing(eye);
    eyes_.append(eye);
    return field;
}

void ChangePasswordScreen::start(ProviderContainer&) {
    const AppLocalizations l10n = viewTexts(this);
    const ProfileTexts t(l10n);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // Made under the page, so that the views styled once at their making see its theme.
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg));
    column->setSpacing(int(AppSpacing::lg));
    column->addWidget(new SettingsScopeTitle(t.changePassword(), SettingsScope::personal, form));
    column->addWidget(new TipCard(AppIcon::infoOutline, QString(), t.passwordRequirementInfo(), std::nullopt, form));

    current_ = passwordField(t.currentPassword(), AppIcon::lockOutlined);
    current_->setValidator([t](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->isEmpty())
            return t.pleaseEnterCurrentPassword();
        return std::nullopt;
    });
    new_ = passwordField(t.newPassword(), AppIcon::lock);
    new_->setValidator([l10n, t](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->isEmpty())
            return t.pleaseEnterNewPassword();
        if (text->size() < kMinimumPasswordLength)
            return l10n.passwordMinLength8();
        return std::nullopt;
    });
    confirmation_ = passwordField(t.confirmNewPassword(), AppIcon::lock);
    confirmation_->setValidator([this, t](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->isEmpty())
            return t.pleaseConfirmPassword();
        if (*text != new_->text())
            return t.passwordsDoNotMatch();
        return std::nullopt;
    });
    for (FormTextField* field : {current_, new_, confirmation_}) {
        field->setParent(form);
        column->addWidget(field);
    }
    button_ = new BusyButton(ButtonKind::filled, t.changePassword(), std::nullopt, form);
    button_->setBusyHidesText(true);
    connect(button_, &BusyButton::clicked, this, [this] { detach(changePassword(), "password change"); });
    column->addWidget(button_);
    column->addStretch(1);
    page->addWidget(makeScrollColumn(form, kPasswordFormWidth, this));
    restyleNow();
}

QCoro::Task<> ChangePasswordScreen::changePassword() {
    if (busy_ || !container()) {
        co_return;
    }
    // All three are checked together, so every field shows its message at once.
    const bool currentOk = current_->validate();
    const bool newOk = new_->validate();
    const bool confirmationOk = confirmation_->validate();
    if (!currentOk || !newOk || !confirmationOk) {
        co_return;
    }
    QPointer<ChangePasswordScreen> self(this);
    ProviderContainer& state = *container();
    busy_ = true;
    button_->setBusy(true);
    AuthNotifier& auth = state.notifier(authProvider);
    QCoro::Task<bool> changing = auth.changePassword(current_->text(), new_->text(), confirmation_->text());
    const bool changed = co_await changing;
    if (!self) {
        co_return;
    }
    busy_ = false;
    button_->setBusy(false);
    const ProfileTexts t(viewTexts(this));
    if (changed) {
        SnackBarHelper::showSuccess(this, t.passwordChangedSuccess());
        if (Router* navigation = router()) {
            navigation->pop();
        }
        co_return;
    }
    const std::optional<QString> message = state.read(authProvider).errorMessage;
    SnackBarHelper::showError(this, message.value_or(t.failedToChangePassword()));
    state.notifier(authProvider).clearError();
}

void ChangePasswordScreen::refreshEyes() {
    const QColor color = SchemeRoles::mutedText(theme()->colorScheme);
    const QList<FormTextField*> fields = {current_, new_, confirmation_};
    for (int i = 0; i < eyes_.size() && i < fields.size(); ++i) {
        // An open eye while the text is hidden; a crossed-out eye while it shows.
        const bool hidden = fields[i]->input()->echoMode() == QLineEdit::Password;
        styleOnboardingIconButton(eyes_[i], hidden ? AppIcon::visibility : AppIcon::visibilityOff, color, kEyeIconSize);
    }
}

void ChangePasswordScreen::restyle(const AppThemeData&) {
    if (current_) {
        refreshEyes();
    }
}

}  // namespace calvora
