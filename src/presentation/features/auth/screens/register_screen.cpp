#include "presentation/features/auth/screens/register_screen.h"

#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/services/service_providers.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "core/utils/validators.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/avatars.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "presentation/features/auth/widgets/auth_routing.h"
#include "presentation/features/auth/widgets/legal_links.h"
#include "presentation/features/auth/widgets/user_type_card.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kRegisterMaxWidth = 480;
constexpr double kRegisterLogoHeight = 72;
constexpr int kRegisterButtonHeight = 48;

std::optional<QString> fieldErrorOf(const QMap<QString, QString>& errors, const char* key) {
    const QString name = QString::fromLatin1(key);
    return errors.contains(name) ? std::optional<QString>(errors.value(name)) : std::nullopt;
}

}  // namespace

std::optional<UserType> RegisterScreen::userTypeForCampaign(const std::optional<QString>& campaign) {
    if (campaign && *campaign == QLatin1String("fabricator-invite")) {
        return UserType::fabricator;
    }
    return std::nullopt;
}

RegisterScreen::RegisterScreen(bool embedded, std::optional<UserType> initialUserType, QWidget* parent)
    : AuthView(parent), embedded_(embedded), selected_(initialUserType), cardsShown_(!initialUserType) {
    setObjectName(QStringLiteral("registerScreen"));
    build();
    retranslate();
    finishConstruction();
}

void RegisterScreen::build() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("registerForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (embedded_) {
        column->addSpacing(int(AppSpacing::sm));
    } else {
        logo_ = new AppLogo(kRegisterLogoHeight, AppLogoVariant::horizontal, form);
        logo_->setObjectName(QStringLiteral("registerLogo"));
        column->addWidget(logo_, 0, Qt::AlignHCenter);
        column->addSpacing(int(AppSpacing::xl));
    }

    title_ = new QLabel(form);
    title_->setObjectName(QStringLiteral("registerTitle"));
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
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
    column->addSpacing(int(AppSpacing::xl));

    divider_ = new AuthDividerRow(QString(), form);
    column->addWidget(divider_);
    column->addSpacing(int(AppSpacing::xl));

    cardsBox_ = new QWidget(form);
    cardsBox_->setObjectName(QStringLiteral("userTypeCards"));
    auto* cardsColumn = new QVBoxLayout(cardsBox_);
    cardsColumn->setContentsMargins(0, 0, 0, 0);
    cardsColumn->setSpacing(int(AppSpacing::sm));
    iAmA_ = new QLabel(cardsBox_);
    cardsColumn->addWidget(iAmA_);
    for (const UserType type : {UserType::fabricator, UserType::professional, UserType::homeowner}) {
        auto* card = new UserTypeCard(type, UserTypeCard::Look::compact, cardsBox_);
        card->setSelected(selected_ == type);
        connect(card, &UserTypeCard::clicked, this, [this, type] { selectUserType(type); });
        cardsColumn->addWidget(card);
        cards_.append(card);
    }
    cardsBox_->setVisible(cardsShown_);
    column->addWidget(cardsBox_);
    showCards_ = new QPushButton(form);
    showCards_->setObjectName(QStringLiteral("notACountertopShop"));
    connect(showCards_, &QPushButton::clicked, this, [this] { showCards(); });
    showCards_->setVisible(!cardsShown_);
    column->addWidget(showCards_, 0, Qt::AlignLeft);
    column->addSpacing(int(AppSpacing::lg));

    const ValidatorTexts rules = ValidatorTexts::from(l10n());
    name_ = new AuthFormField({.label = QString(), .icon = AppIcon::personOutline}, form);
    name_->setObjectName(QStringLiteral("name"));
    name_->setValidator(Validators::name(rules));
    column->addWidget(name_);
    column->addSpacing(int(AppSpacing::lg));

    email_ = new AuthFormField({.label = QStringLiteral("Email"), .icon = AppIcon::emailOutlined}, form);
    email_->setObjectName(QStringLiteral("email"));
    email_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    email_->setValidator(Validators::email(rules, true));
    column->addWidget(email_);
    column->addSpacing(int(AppSpacing::lg));

    password_ = new AuthFormField({.label = QString(), .icon = AppIcon::lockOutline, .obscured = true}, form);
    password_->setObjectName(QStringLiteral("password"));
    password_->setValidator(Validators::password(rules));
    column->addWidget(password_);
    column->addSpacing(int(AppSpacing::md));

    connect(name_, &AuthFormField::submitted, email_->edit(), [this] { email_->edit()->setFocus(); });
    connect(email_, &AuthFormField::submitted, password_->edit(), [this] { password_->edit()->setFocus(); });
    connect(password_, &AuthFormField::submitted, this, [this] { detach(submit(), "registration"); });

    auto* termsRow = new QHBoxLayout;
    termsRow->setSpacing(int(AppSpacing::sm));
    terms_ = new QCheckBox(form);
    terms_->setObjectName(QStringLiteral("acceptTerms"));
    termsRow->addWidget(terms_, 0, Qt::AlignTop);
    termsText_ = new QLabel(form);
    termsText_->setObjectName(QStringLiteral("termsText"));
    termsText_->setWordWrap(true);
    termsText_->setTextFormat(Qt::RichText);
    termsText_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    termsText_->setOpenExternalLinks(false);
    connect(termsText_, &QLabel::linkActivated, this, [this](const QString& page) { openLegal(page); });
    termsRow->addWidget(termsText_, 1);
    column->addLayout(termsRow);
    column->addSpacing(int(AppSpacing::xl));

    createButton_ = new AuthBusyButton(QString(), form);
    createButton_->setObjectName(QStringLiteral("createAccount"));
    createButton_->setMinimumHeight(kRegisterButtonHeight);
    connect(createButton_, &QPushButton::clicked, this, [this] { detach(submit(), "registration"); });
    column->addWidget(createButton_);

    if (!embedded_) {
        column->addSpacing(int(AppSpacing::xl));
        auto* signInRow = new QHBoxLayout;
        signInRow->setSpacing(int(AppSpacing::xs));
        signInRow->addStretch(1);
        hasAccount_ = new QLabel(form);
        signInRow->addWidget(hasAccount_);
        signIn_ = new QPushButton(form);
        signIn_->setObjectName(QStringLiteral("signIn"));
        connect(signIn_, &QPushButton::clicked, this, [this] { go(QStringLiteral("/auth/login")); });
        signInRow->addWidget(signIn_);
        signInRow->addStretch(1);
        column->addLayout(signInRow);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (embedded_) {
        outer->addWidget(makeCentredScroll(form, QWIDGETSIZE_MAX, false, this));
    } else {
        bar_ = new AuthPageBar(true, this);
        // Back to the sign-in page by replacing the location: the page may have been opened
        // by a link with nothing under it.
        connect(bar_, &AuthPageBar::backPressed, this, [this] { go(QStringLiteral("/auth/login")); });
        outer->addWidget(bar_);
        outer->addWidget(makeCentredScroll(form, kRegisterMaxWidth, true, this), 1);
    }
    social_->rebuild();
}

void RegisterScreen::attached(ProviderContainer& container) {
    detach(social_->checkAppleAvailability(container), "Apple sign-in availability");
}

bool RegisterScreen::busy() {
    return container() && session().status == AuthStatus::loading;
}

void RegisterScreen::selectUserType(UserType type) {
    selected_ = type;
    for (UserTypeCard* card : cards_) {
        card->setSelected(card->type() == type);
    }
}

void RegisterScreen::showCards() {
    cardsShown_ = true;
    cardsBox_->show();
    showCards_->hide();
}

void RegisterScreen::sessionUpdated(const AuthState& state) {
    const bool loading = state.status == AuthStatus::loading;
    createButton_->setBusy(loading);
    social_->setLoading(loading);
}

void RegisterScreen::sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) {
    Q_UNUSED(previous);
    if (next.fieldErrors && !next.fieldErrors->isEmpty()) {
        // The fields speak; the general message is not shown beside them.
        const QMap<QString, QString>& errors = *next.fieldErrors;
        name_->setServerError(fieldErrorOf(errors, "name"));
        email_->setServerError(fieldErrorOf(errors, "email"));
        password_->setServerError(fieldErrorOf(errors, "password"));
        validateFields({name_, email_, password_});
        return;
    }
    if (next.errorMessage) {
        SnackBarHelper::showError(this, *next.errorMessage);
        if (AuthNotifier* notifier = auth()) {
            notifier->clearError();
        }
    }
}

QCoro::Task<> RegisterScreen::submit() {
    AuthNotifier* notifier = auth();
    if (!notifier || busy()) {
        co_return;
    }
    name_->setServerError(std::nullopt);
    email_->setServerError(std::nullopt);
    password_->setServerError(std::nullopt);
    if (!validateFields({name_, email_, password_})) {
        co_return;
    }
    if (!selected_) {
        SnackBarHelper::showWarning(this, texts().pleaseSelectUserType());
        co_return;
    }
    if (!terms_->isChecked()) {
        SnackBarHelper::showWarning(this, texts().mustAcceptTerms());
        co_return;
    }
    const UserType type = *selected_;
    const QString name = name_->text().trimmed();
    const QString email = email_->text().trimmed();
    // There is no second password field: the password is its own confirmation.
    const QString password = password_->text();
    QPointer<RegisterScreen> self(this);
    auto registering = notifier->registerUser(name, email, password, password, type);
    const bool registered = co_await registering;
    if (self && registered) {
        routeAfterRegistration(type);
    }
}

QCoro::Task<> RegisterScreen::signInWithGoogle() {
    QPointer<RegisterScreen> self(this);
    auto signingIn = browserSignIn();
    const bool signedIn = co_await signingIn;
    if (self && signedIn) {
        // The chosen user type is not sent on this path; the router's gates ask for what
        // the backend still needs.
        routeAfterSocialStep(SocialAuthStep::authenticated);
    }
}

QCoro::Task<> RegisterScreen::signInWithApple() {
    QPointer<RegisterScreen> self(this);
    auto signingIn = appleSignIn();
    const std::optional<SocialAuthStep> step = co_await signingIn;
    if (!self || !step) {
        co_return;
    }
    if (*step == SocialAuthStep::needsUserType && selected_) {
        AuthNotifier* notifier = auth();
        const UserType type = *selected_;
        if (notifier) {
            auto choosing = notifier->updateUserType(type);
            const bool chosen = co_await choosing;
            if (!self) {
                co_return;
            }
            if (chosen) {
                routeAfterRegistration(type);
                co_return;
            }
        }
    }
    routeAfterSocialStep(*step);
}

void RegisterScreen::routeAfterRegistration(UserType type) {
    leaveAfterAuth(embedded_, [this, type] { return calvora::routeAfterRegistration(type, embedded_, session()); });
}

void RegisterScreen::routeAfterSocialStep(SocialAuthStep step) {
    leaveAfterAuth(embedded_, [this, step] { return routeAfterSignIn(step, embedded_, session()); });
}

void RegisterScreen::openLegal(const QString& page) {
    // When the platform cannot open the address, nothing happens.
    openLegalPage(this, legalPageUrl(page, l10n().locale().languageCode()));
}

void RegisterScreen::retranslate() {
    const AppLocalizations shared = l10n();
    const AuthTexts words = texts();
    if (bar_) {
        bar_->setTitle(QString());
    }
    title_->setText(words.createAccount());
    autoCreate_->setText(words.socialAuthAutoCreate());
    divider_->setLabel(words.orRegisterWithEmail());
    iAmA_->setText(words.iAmA());
    for (UserTypeCard* card : cards_) {
        switch (card->type()) {
            case UserType::fabricator:
                card->setTexts(words.userTypeFabricator(), words.userTypeFabricatorDescription());
                break;
            case UserType::professional:
                card->setTexts(words.userTypeProfessional(), words.userTypeProfessionalDescription());
                break;
            case UserType::homeowner:
                card->setTexts(words.userTypeHomeowner(), words.userTypeHomeownerDescription());
                break;
        }
    }
    showCards_->setText(words.notACountertopShop());
    name_->setLabel(words.fullName());
    password_->setLabel(words.password());
    createButton_->setLabel(words.createAccount());
    if (hasAccount_) {
        hasAccount_->setText(words.hasAccount());
        signIn_->setText(shared.signIn());
    }
    // The rules take their messages from the catalogue of the moment.
    const ValidatorTexts rules = ValidatorTexts::from(shared);
    name_->setValidator(Validators::name(rules));
    email_->setValidator(Validators::email(rules, true));
    password_->setValidator(Validators::password(rules));
    restyleNow();
    if (social_->googleButton()) {
        social_->rebuild();
    }
}

void RegisterScreen::restyle(const AppThemeData& theme) {
    styleText(title_, theme, TextRole::headlineSmall, std::nullopt, FontWeight::w700);
    styleText(autoCreate_, theme, TextRole::bodySmall, onSurfaceVariantOf(theme));
    styleText(iAmA_, theme, TextRole::titleSmall, std::nullopt, FontWeight::w600);
    styleButton(showCards_, theme, ButtonKind::text);
    styleButton(createButton_, theme, ButtonKind::filled);
    if (hasAccount_) {
        styleText(hasAccount_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
        styleButton(signIn_, theme, ButtonKind::text);
    }
    // The two links are underlined in the primary colour.
    const AuthTexts words = texts();
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>");
    const QString primary = styleSheetColor(theme.colorScheme.primary);
    termsText_->setFont(theme.font(TextRole::bodyMedium));
    termsText_->setText(words.acceptTerms().toHtmlEscaped() +
                        link.arg(QStringLiteral("terms"), primary, words.termsOfService().toHtmlEscaped()) +
                        words.and_().toHtmlEscaped() +
                        link.arg(QStringLiteral("privacy"), primary, words.privacyPolicy().toHtmlEscaped()));
}

}  // namespace calvora
