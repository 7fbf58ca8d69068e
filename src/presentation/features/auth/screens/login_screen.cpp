#include "presentation/features/auth/screens/login_screen.h"

#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/services/service_providers.h"
#include "core/theme/app_spacing.h"
#include "core/update/update_info.h"
#include "core/utils/validators.h"
#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/avatars.h"
#include "presentation/common/views/glass_surfaces.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "presentation/features/auth/widgets/auth_routing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calvora {

namespace {

// The sign-in page's column and the parts of its look the Part fixes.
constexpr int kLoginMaxWidth = 480;
constexpr double kLoginLogoHeight = 80;
constexpr int kLoginButtonHeight = 48;
constexpr double kNoticeIconSize = 24;

// Field errors of the social sign-in request: they belong to no field of this form.
bool isSocialFieldError(const QString& key) {
    return key == QLatin1String("provider") || key == QLatin1String("id_token") ||
           key == QLatin1String("access_token") || key == QLatin1String("nonce");
}

}  // namespace

LoginScreen::LoginScreen(bool embedded, QWidget* parent) : AuthView(parent), embedded_(embedded) {
    setObjectName(QStringLiteral("loginScreen"));
    build();
    retranslate();
    finishConstruction();
}

void LoginScreen::build() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("loginForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (!embedded_) {
        logo_ = new AppLogo(kLoginLogoHeight, AppLogoVariant::horizontal, form);
        logo_->setObjectName(QStringLiteral("loginLogo"));
        column->addWidget(logo_, 0, Qt::AlignHCenter);
        column->addSpacing(int(AppSpacing::xxl));
    }

    auto* noticeBody = new QWidget;
    auto* noticeRow = new QHBoxLayout(noticeBody);
    noticeRow->setContentsMargins(0, 0, 0, 0);
    noticeRow->setSpacing(int(AppSpacing::md));
    noticeIcon_ = new IconView(AppIcon::devices, kNoticeIconSize, QColor(), noticeBody);
    noticeRow->addWidget(noticeIcon_, 0, Qt::AlignTop);
    auto* noticeTexts = new QVBoxLayout;
    noticeTexts->setSpacing(int(AppSpacing::xs));
    noticeTitle_ = new QLabel(noticeBody);
    noticeTitle_->setObjectName(QStringLiteral("sessionReplacedTitle"));
    noticeMessage_ = new QLabel(noticeBody);
    noticeMessage_->setObjectName(QStringLiteral("sessionReplacedMessage"));
    noticeMessage_->setWordWrap(true);
    noticeTexts->addWidget(noticeTitle_);
    noticeTexts->addWidget(noticeMessage_);
    noticeRow->addLayout(noticeTexts, 1);
    notice_ = new GlassAlert(QColor(), noticeBody, form);
    notice_->setObjectName(QStringLiteral("sessionNotice"));
    notice_->setPadding(EdgeInsets::all(AppSpacing::lg));
    notice_->hide();
    column->addWidget(notice_);
    column->addSpacing(int(AppSpacing::lg));

    email_ = new AuthFormField({.label = QStringLiteral("Email"), .icon = AppIcon::emailOutlined}, form);
    email_->setObjectName(QStringLiteral("email"));
    email_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    column->addWidget(email_);
    column->addSpacing(int(AppSpacing::lg));

    password_ = new AuthFormField({.label = QString(), .icon = AppIcon::lockOutline, .obscured = true}, form);
    password_->setObjectName(QStringLiteral("password"));
    column->addWidget(password_);
    column->addSpacing(int(AppSpacing::xs));

    // E-mail: the backend's message, else required, else it needs an "@". The password:
    // the backend's message, else required.
    email_->setValidator([this](const std::optional<QString>& text) -> std::optional<QString> {
        const QString value = text.value_or(QString());
        if (value.isEmpty()) {
            return l10n().pleaseEnterEmail();
        }
        if (!value.contains(QLatin1Char('@'))) {
            return l10n().pleaseEnterValidEmail();
        }
        return std::nullopt;
    });
    password_->setValidator([this](const std::optional<QString>& text) -> std::optional<QString> {
        if (text.value_or(QString()).isEmpty()) {
            return l10n().pleaseEnterPassword();
        }
        return std::nullopt;
    });
    connect(email_, &AuthFormField::submitted, password_->edit(), [this] { password_->edit()->setFocus(); });
    connect(password_, &AuthFormField::submitted, this, [this] { detach(signIn(), "sign-in"); });

    forgotButton_ = new QPushButton(form);
    forgotButton_->setObjectName(QStringLiteral("forgotPassword"));
    connect(forgotButton_, &QPushButton::clicked, this, [this] { showForgotPasswordDialog(); });
    column->addWidget(forgotButton_, 0, Qt::AlignRight);
    column->addSpacing(int(AppSpacing::lg));

    signInButton_ = new AuthBusyButton(QString(), form);
    signInButton_->setObjectName(QStringLiteral("signIn"));
    signInButton_->setMinimumHeight(kLoginButtonHeight);
    connect(signInButton_, &QPushButton::clicked, this, [this] { detach(signIn(), "sign-in"); });
    column->addWidget(signInButton_);
    column->addSpacing(int(AppSpacing::xl));

    divider_ = new AuthDividerRow(QString(), form);
    column->addWidget(divider_);
    column->addSpacing(int(AppSpacing::xl));

    social_ = new SocialSignInColumn([this] { detach(signInWithGoogle(), "Google sign-in"); },
                                     [this] { detach(signInWithApple(), "Apple sign-in"); }, form);
    column->addWidget(social_);
    column->addSpacing(int(AppSpacing::md));

    autoCreate_ = new QLabel(form);
    autoCreate_->setObjectName(QStringLiteral("socialAuthAutoCreate"));
    autoCreate_->setAlignment(Qt::AlignCenter);
    autoCreate_->setWordWrap(true);
    column->addWidget(autoCreate_);

    if (!embedded_) {
        column->addSpacing(int(AppSpacing::xl));
        auto* signUpRow = new QHBoxLayout;
        signUpRow->setSpacing(int(AppSpacing::xs));
        signUpRow->addStretch(1);
        noAccount_ = new QLabel(form);
        signUpRow->addWidget(noAccount_);
        signUpButton_ = new QPushButton(form);
        signUpButton_->setObjectName(QStringLiteral("signUp"));
        connect(signUpButton_, &QPushButton::clicked, this, [this] { go(QStringLiteral("/register")); });
        signUpRow->addWidget(signUpButton_);
        signUpRow->addStretch(1);
        column->addLayout(signUpRow);
        column->addSpacing(int(AppSpacing::sm));
        version_ = new QLabel(form);
        version_->setObjectName(QStringLiteral("version"));
        version_->setAlignment(Qt::AlignCenter);
        const PackageVersion package = PackageVersion::current();
        version_->setText(QStringLiteral("v") + package.version + QStringLiteral(" (") + package.buildNumber +
                          QStringLiteral(")"));
        column->addWidget(version_);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (embedded_) {
        auto* scroll = makeCentredScroll(form, QWIDGETSIZE_MAX, false, this);
        outer->addWidget(scroll);
    } else {
        outer->addWidget(makeCentredScroll(form, kLoginMaxWidth, true, this));
    }
    social_->rebuild();
}

void LoginScreen::attached(ProviderContainer& container) {
    detach(social_->checkAppleAvailability(container), "Apple sign-in availability");
}

bool LoginScreen::busy() {
    return container() && session().status == AuthStatus::loading;
}

void LoginScreen::sessionUpdated(const AuthState& state) {
    const bool loading = state.status == AuthStatus::loading;
    signInButton_->setBusy(loading);
    social_->setLoading(loading);
    notice_->setVisible(state.logoutReason == LogoutReason::sessionReplaced);
}

void LoginScreen::sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) {
    Q_UNUSED(previous);
    if (next.status == AuthStatus::authenticated) {
        return;
    }
    if (!next.fieldErrors || next.fieldErrors->isEmpty()) {
        if (next.errorMessage) {
            SnackBarHelper::showError(this, *next.errorMessage);
            if (AuthNotifier* notifier = auth()) {
                notifier->clearError();
            }
        }
        return;
    }
    const QMap<QString, QString>& fieldErrors = *next.fieldErrors;
    for (auto it = fieldErrors.cbegin(); it != fieldErrors.cend(); ++it) {
        if (isSocialFieldError(it.key())) {
            SnackBarHelper::showError(this, fieldErrors.cbegin().value());
            if (AuthNotifier* notifier = auth()) {
                notifier->clearError();
            }
            return;
        }
    }
    showFieldErrors(fieldErrors);
}

void LoginScreen::showFieldErrors(const QMap<QString, QString>& fieldErrors) {
    email_->setServerError(fieldErrors.contains(QStringLiteral("email"))
                               ? std::optional<QString>(fieldErrors.value(QStringLiteral("email")))
                               : std::nullopt);
    password_->setServerError(fieldErrors.contains(QStringLiteral("password"))
                                  ? std::optional<QString>(fieldErrors.value(QStringLiteral("password")))
                                  : std::nullopt);
    validateFields({email_, password_});
}

QCoro::Task<> LoginScreen::signIn() {
    AuthNotifier* notifier = auth();
    if (!notifier || busy()) {
        co_return;
    }
    // A new attempt is judged by the form as it stands now, not by what the backend said
    // about the last one.
    email_->setServerError(std::nullopt);
    password_->setServerError(std::nullopt);
    if (!validateFields({email_, password_})) {
        co_return;
    }
    const QString email = email_->text().trimmed();
    const QString password = password_->text();
    QPointer<LoginScreen> self(this);
    auto signingIn = notifier->login(email, password);
    const bool signedIn = co_await signingIn;
    if (self && signedIn) {
        routeAfterAuth(SocialAuthStep::authenticated);
    }
}

QCoro::Task<> LoginScreen::signInWithGoogle() {
    QPointer<LoginScreen> self(this);
    auto signingIn = browserSignIn();
    const bool signedIn = co_await signingIn;
    if (self && signedIn) {
        // The router's gates take over when the backend still wants a name, a user type or
        // the settings confirmation.
        routeAfterAuth(SocialAuthStep::authenticated);
    }
}

QCoro::Task<> LoginScreen::signInWithApple() {
    QPointer<LoginScreen> self(this);
    auto signingIn = appleSignIn();
    const std::optional<SocialAuthStep> step = co_await signingIn;
    if (self && step && *step != SocialAuthStep::error) {
        routeAfterAuth(*step);
    }
}

void LoginScreen::routeAfterAuth(SocialAuthStep step) {
    leaveAfterAuth(embedded_, [this, step] { return routeAfterSignIn(step, embedded_, session()); });
}

DialogRoute* LoginScreen::showForgotPasswordDialog() {
    const AppLocalizations shared = l10n();
    const AuthTexts words = texts();
    auto* field = new AuthFormField(
        {.label = QStringLiteral("Email"), .icon = AppIcon::emailOutlined, .hint = words.enterRegisteredEmail()});
    field->setObjectName(QStringLiteral("recoveryEmail"));
    field->setValidator(Validators::email(ValidatorTexts::from(shared), true));
    // The rule speaks from the first keystroke on.
    connect(field, &AuthFormField::edited, field, [field] { field->validate(); });

    auto* cancel = makeButton(ButtonKind::text, shared.cancel());
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* send = makeButton(ButtonKind::filled, shared.send());
    send->setObjectName(QStringLiteral("send"));
    auto* frame = new AlertDialogFrame({.title = words.recoverPassword(), .content = field, .actions = {cancel, send}});
    frame->setObjectName(QStringLiteral("forgotPasswordDialog"));
    DialogRoute* route = DialogRoute::open(this, frame);
    if (!route) {
        return nullptr;
    }
    QPointer<DialogRoute> dialog(route);
    connect(cancel, &QPushButton::clicked, route, [dialog] {
        if (dialog) {
            dialog->close(false);
        }
    });
    auto sendRequest = [this, dialog, field]() -> QCoro::Task<> {
        // Any non-empty text goes: the backend is the judge of an address it knows.
        const QString email = field->text().trimmed();
        if (email.isEmpty()) {
            co_return;
        }
        AuthNotifier* notifier = auth();
        if (!notifier) {
            co_return;
        }
        QPointer<LoginScreen> self(this);
        auto requesting = notifier->forgotPassword(email);
        const bool sent = co_await requesting;
        if (!self || !dialog) {
            co_return;
        }
        dialog->close(sent);
        if (sent) {
            SnackBarHelper::showSuccess(this, texts().recoveryEmailSent());
        }
    };
    connect(send, &QPushButton::clicked, route, [sendRequest] { detach(sendRequest(), "password recovery"); });
    connect(field, &AuthFormField::submitted, route, [sendRequest] { detach(sendRequest(), "password recovery"); });
    field->edit()->setFocus();
    return route;
}

void LoginScreen::retranslate() {
    const AppLocalizations shared = l10n();
    const AuthTexts words = texts();
    noticeTitle_->setText(words.sessionReplacedTitle());
    noticeMessage_->setText(words.sessionReplacedMessage());
    password_->setLabel(words.password());
    forgotButton_->setText(words.forgotPassword());
    signInButton_->setLabel(shared.signIn());
    divider_->setLabel(words.orContinueWith());
    autoCreate_->setText(words.socialAuthAutoCreate());
    if (noAccount_) {
        noAccount_->setText(words.noAccount());
        signUpButton_->setText(words.signUp());
    }
    if (social_->googleButton()) {
        social_->rebuild();
    }
}

void LoginScreen::restyle(const AppThemeData& theme) {
    const QColor error = theme.colorScheme.error;
    notice_->setTint(error);
    static_cast<IconView*>(noticeIcon_)->setColor(error);
    styleText(noticeTitle_, theme, TextRole::bodyMedium, error, FontWeight::w600);
    styleText(noticeMessage_, theme, TextRole::bodySmall, error);
    styleButton(forgotButton_, theme, ButtonKind::text);
    styleButton(signInButton_, theme, ButtonKind::filled);
    styleText(autoCreate_, theme, TextRole::bodySmall, onSurfaceVariantOf(theme));
    if (noAccount_) {
        styleText(noAccount_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
        styleButton(signUpButton_, theme, ButtonKind::text);
    }
    if (version_) {
        QColor faint = onSurfaceVariantOf(theme);
        faint.setAlphaF(0.5);
        styleText(version_, theme, TextRole::bodySmall, faint);
    }
}

}  // namespace calvora
