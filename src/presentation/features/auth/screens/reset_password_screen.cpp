#include "presentation/features/auth/screens/reset_password_screen.h"

#include "core/async/detach.h"
#include "core/theme/app_spacing.h"
#include "core/utils/validators.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/avatars.h"
#include "presentation/features/auth/widgets/auth_form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kResetFormMaxWidth = 400;
constexpr int kResetDoneMaxWidth = 480;
constexpr double kResetLogoHeight = 64;
constexpr double kResetDoneIconSize = 64;
constexpr int kResetButtonHeight = 48;
constexpr int kResetMinPasswordLength = 8;

}  // namespace

ResetPasswordScreen::ResetPasswordScreen(QString token, std::optional<QString> email, QWidget* parent)
    : AuthView(parent), token_(std::move(token)), linkEmail_(std::move(email)) {
    setObjectName(QStringLiteral("resetPasswordScreen"));
    build();
    retranslate();
    finishConstruction();
}

void ResetPasswordScreen::build() {
    stack_ = new QStackedLayout(this);

    // The form page.
    formPage_ = new QWidget(this);
    auto* formOuter = new QVBoxLayout(formPage_);
    formOuter->setContentsMargins(0, 0, 0, 0);
    formOuter->setSpacing(0);
    bar_ = new AuthPageBar(true, formPage_);
    connect(bar_, &AuthPageBar::backPressed, this, [this] { go(QStringLiteral("/auth/login")); });
    formOuter->addWidget(bar_);
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppLogo(kResetLogoHeight, AppLogoVariant::horizontal, form), 0, Qt::AlignHCenter);
    column->addSpacing(int(AppSpacing::xl));
    title_ = new QLabel(form);
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    column->addSpacing(int(AppSpacing::sm));
    subtitle_ = new QLabel(form);
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->setWordWrap(true);
    column->addWidget(subtitle_);
    column->addSpacing(int(AppSpacing::xl));

    email_ = new AuthFormField({.label = QStringLiteral("Email"), .icon = AppIcon::emailOutlined}, form);
    email_->setObjectName(QStringLiteral("email"));
    if (linkEmail_ && !linkEmail_->isEmpty()) {
        // The link's address is the one the token was issued for: it cannot be changed.
        email_->setText(*linkEmail_);
        email_->edit()->setEnabled(false);
    }
    column->addWidget(email_);
    column->addSpacing(int(AppSpacing::lg));
    password_ = new AuthFormField({.label = QString(), .icon = AppIcon::lockOutline, .obscured = true}, form);
    password_->setObjectName(QStringLiteral("newPassword"));
    column->addWidget(password_);
    column->addSpacing(int(AppSpacing::lg));
    confirmation_ = new AuthFormField({.label = QString(), .icon = AppIcon::lockOutline, .obscured = true}, form);
    confirmation_->setObjectName(QStringLiteral("confirmPassword"));
    column->addWidget(confirmation_);
    column->addSpacing(int(AppSpacing::xl));
    resetButton_ = new AuthBusyButton(QString(), form);
    resetButton_->setObjectName(QStringLiteral("resetPassword"));
    resetButton_->setMinimumHeight(kResetButtonHeight);
    connect(resetButton_, &QPushButton::clicked, this, [this] { detach(submit(), "password reset"); });
    column->addWidget(resetButton_);
    formOuter->addWidget(makeCentredScroll(form, kResetFormMaxWidth, true, formPage_), 1);
    stack_->addWidget(formPage_);

    // The done page.
    donePage_ = new QWidget(this);
    auto* doneOuter = new QVBoxLayout(donePage_);
    doneOuter->setContentsMargins(0, 0, 0, 0);
    auto* done = new QWidget;
    auto* doneColumn = new QVBoxLayout(done);
    doneColumn->setContentsMargins(0, 0, 0, 0);
    doneColumn->setSpacing(0);
    doneColumn->addWidget(new AppLogo(kResetLogoHeight, AppLogoVariant::horizontal, done), 0, Qt::AlignHCenter);
    doneColumn->addSpacing(int(AppSpacing::xxl));
    doneIcon_ = new IconView(AppIcon::checkCircleOutline, kResetDoneIconSize, QColor(), done);
    doneColumn->addWidget(doneIcon_, 0, Qt::AlignHCenter);
    doneColumn->addSpacing(int(AppSpacing::xl));
    doneTitle_ = new QLabel(done);
    doneTitle_->setObjectName(QStringLiteral("resetDoneTitle"));
    doneTitle_->setAlignment(Qt::AlignCenter);
    doneColumn->addWidget(doneTitle_);
    doneColumn->addSpacing(int(AppSpacing::md));
    doneMessage_ = new QLabel(done);
    doneMessage_->setAlignment(Qt::AlignCenter);
    doneMessage_->setWordWrap(true);
    doneColumn->addWidget(doneMessage_);
    doneColumn->addSpacing(int(AppSpacing::xxl));
    backToLogin_ = new QPushButton(done);
    backToLogin_->setObjectName(QStringLiteral("backToLogin"));
    backToLogin_->setMinimumHeight(kResetButtonHeight);
    connect(backToLogin_, &QPushButton::clicked, this, [this] { go(QStringLiteral("/auth/login")); });
    doneColumn->addWidget(backToLogin_);
    doneOuter->addWidget(makeCentredScroll(done, kResetDoneMaxWidth, true, donePage_));
    stack_->addWidget(donePage_);
    stack_->setCurrentWidget(formPage_);
}

QCoro::Task<> ResetPasswordScreen::submit() {
    AuthNotifier* notifier = auth();
    if (!notifier || busy_ || done_) {
        co_return;
    }
    if (!validateFields({email_, password_, confirmation_})) {
        co_return;
    }
    busy_ = true;
    resetButton_->setBusy(true);
    const QString email = email_->text().trimmed();
    const QString password = password_->text();
    const QString confirmation = confirmation_->text();
    const QString token = token_;
    QPointer<ResetPasswordScreen> self(this);
    try {
        auto resetting = notifier->resetPassword(email, password, confirmation, token);
        co_await resetting;
        if (self) {
            showDone();
        }
    } catch (...) {
        if (self) {
            SnackBarHelper::showError(this,
                                      l10n().errorWithDetails(AuthNotifier::failureText(std::current_exception())));
        }
    }
    if (self) {
        busy_ = false;
        resetButton_->setBusy(false);
    }
}

void ResetPasswordScreen::showDone() {
    done_ = true;
    stack_->setCurrentWidget(donePage_);
}

void ResetPasswordScreen::retranslate() {
    const AppLocalizations shared = l10n();
    const AuthTexts words = texts();
    title_->setText(words.resetPasswordTitle());
    subtitle_->setText(words.resetPasswordSubtitle());
    password_->setLabel(words.newPassword());
    confirmation_->setLabel(words.confirmPassword());
    resetButton_->setLabel(words.resetPassword());
    doneTitle_->setText(words.resetPasswordSuccess());
    doneMessage_->setText(words.resetPasswordSuccessMessage());
    backToLogin_->setText(words.backToLogin());

    email_->setValidator(Validators::email(ValidatorTexts::from(shared), true));
    const QString enterNew = words.pleaseEnterNewPassword();
    const QString tooShort = shared.passwordMinLength8();
    password_->setValidator([enterNew, tooShort](const std::optional<QString>& text) -> std::optional<QString> {
        const QString value = text.value_or(QString());
        if (value.isEmpty()) {
            return enterNew;
        }
        if (value.size() < kResetMinPasswordLength) {
            return tooShort;
        }
        return std::nullopt;
    });
    const QString confirm = words.pleaseConfirmPassword();
    const QString mismatch = words.passwordsDoNotMatch();
    AuthFormField* password = password_;
    confirmation_->setValidator(
        [confirm, mismatch, password](const std::optional<QString>& text) -> std::optional<QString> {
            const QString value = text.value_or(QString());
            if (value.isEmpty()) {
                return confirm;
            }
            // Compared as typed: a blank in only one of the two is a difference.
            if (value != password->text()) {
                return mismatch;
            }
            return std::nullopt;
        });
}

void ResetPasswordScreen::restyle(const AppThemeData& theme) {
    styleText(title_, theme, TextRole::headlineSmall, std::nullopt, FontWeight::w700);
    styleText(subtitle_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    styleButton(resetButton_, theme, ButtonKind::filled);
    static_cast<IconView*>(doneIcon_)->setColor(theme.colorScheme.primary);
    styleText(doneTitle_, theme, TextRole::headlineSmall, std::nullopt, FontWeight::w700);
    styleText(doneMessage_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    styleButton(backToLogin_, theme, ButtonKind::filled);
}

}  // namespace calvora
