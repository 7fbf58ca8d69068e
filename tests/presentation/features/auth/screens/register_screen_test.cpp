// The registration page: the campaign preset, its form rules and order of warnings, the
// failures it shows, the routes after a registration and a social sign-in, the terms
// links, and the embedded form inside the sign-in prompt sheet.

#include "auth_screen_test_support.h"

#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/common/dialogs/app_bottom_sheet.h"
#include "presentation/features/auth/screens/login_screen.h"
#include "presentation/features/auth/screens/register_screen.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "presentation/features/auth/widgets/auth_prompt_sheet.h"
#include "presentation/features/auth/widgets/legal_links.h"
#include "presentation/features/auth/widgets/user_type_card.h"
#include "support/qt_printers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace calvora::auth_screens_testing {
namespace {

class RegisterScreenTest : public AuthScreenTest {
protected:
    RegisterScreen* openRegister(const QString& location = QStringLiteral("/register")) {
        RegisterScreen* screen = open<RegisterScreen>(location);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    void type(AuthFormField* field, const QString& text) {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }
    void fillValid(RegisterScreen* screen) {
        type(screen->nameField(), QStringLiteral("  Ann Stone "));
        type(screen->emailField(), QStringLiteral("ann@shop.test"));
        type(screen->passwordField(), QStringLiteral("secret-123"));
    }
    UserTypeCard* card(RegisterScreen* screen, UserType type) {
        for (UserTypeCard* each : screen->userTypeCards()) {
            if (each->type() == type) {
                return each;
            }
        }
        return nullptr;
    }
    void scriptRegistration(const QString& userType, bool withCompany = false) {
        backend.answer(
            QStringLiteral("POST /auth/register"),
            Reply::ok(loginReply(userJson(QStringLiteral("77"), QStringLiteral("ann@shop.test"), withCompany, userType),
                                 QStringLiteral("token-new"))));
    }
};

TEST_F(RegisterScreenTest, TheInviteCampaignPresetsTheFabricatorBehindAButton) {
    EXPECT_EQ(RegisterScreen::userTypeForCampaign(QStringLiteral("fabricator-invite")), UserType::fabricator);
    EXPECT_EQ(RegisterScreen::userTypeForCampaign(QStringLiteral("Fabricator-invite")), std::nullopt);
    EXPECT_EQ(RegisterScreen::userTypeForCampaign(std::nullopt), std::nullopt);

    RegisterScreen* screen = openRegister(QStringLiteral("/register?utm_campaign=fabricator-invite"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->selectedUserType(), UserType::fabricator);
    EXPECT_FALSE(screen->userTypeCardsShown());
    EXPECT_FALSE(card(screen, UserType::fabricator)->isVisible());
    ASSERT_TRUE(screen->showCardsButton()->isVisible());
    EXPECT_EQ(screen->showCardsButton()->text(), QStringLiteral("Not a countertop shop?"));
    QTest::mouseClick(screen->showCardsButton(), Qt::LeftButton);
    EXPECT_TRUE(card(screen, UserType::homeowner)->isVisible());
    EXPECT_FALSE(screen->showCardsButton()->isVisible());
    EXPECT_TRUE(card(screen, UserType::fabricator)->isSelected());

    RegisterScreen* other = openRegister(QStringLiteral("/register?utm_campaign=spring"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->selectedUserType(), std::nullopt);
    EXPECT_TRUE(other->userTypeCardsShown());
    QStringList labels;
    for (UserTypeCard* each : other->userTypeCards()) {
        labels.append(each->labelText());
        EXPECT_FALSE(each->isSelected());
    }
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("Fabricator"), QStringLiteral("Professional"), QStringLiteral("Homeowner")}));
    QTest::mouseClick(card(other, UserType::professional), Qt::LeftButton);
    EXPECT_EQ(other->selectedUserType(), UserType::professional);
    EXPECT_TRUE(card(other, UserType::professional)->isSelected());
}

struct RuleCase {
    const char* name;
    QString nameText;
    QString email;
    QString password;
    std::optional<QString> nameError;
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
};

TEST_F(RegisterScreenTest, FieldRulesAtTheirEdges) {
    const QList<RuleCase> cases = {
        {"all empty", QString(), QString(), QString(), QStringLiteral("Please enter your name"),
         QStringLiteral("Please enter your email"), QStringLiteral("Please enter your password")},
        {"too short", QStringLiteral("Al"), QStringLiteral("ann@shop"), QStringLiteral("1234567"),
         QStringLiteral("Name must be at least 3 characters"), QStringLiteral("Please enter a valid email"),
         QStringLiteral("Password must be at least 8 characters")},
        {"just long enough", QStringLiteral("Ali"), QStringLiteral("a@b.c"), QStringLiteral("12345678"), std::nullopt,
         std::nullopt, std::nullopt},
        {"a blank in the address", QStringLiteral("A l"), QStringLiteral("ann @shop.test"), QStringLiteral("12345678"),
         std::nullopt, QStringLiteral("Please enter a valid email"), std::nullopt},
    };
    RegisterScreen* screen = openRegister();
    ASSERT_TRUE(screen);
    for (const RuleCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        type(screen->nameField(), scenario.nameText);
        type(screen->emailField(), scenario.email);
        type(screen->passwordField(), scenario.password);
        QTest::mouseClick(screen->createButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->nameField()->errorText(), scenario.nameError);
        EXPECT_EQ(screen->emailField()->errorText(), scenario.emailError);
        EXPECT_EQ(screen->passwordField()->errorText(), scenario.passwordError);
    }
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/register")), 0);
}

TEST_F(RegisterScreenTest, TheUserTypeIsAskedForBeforeTheTerms) {
    RegisterScreen* screen = openRegister();
    ASSERT_TRUE(screen);
    fillValid(screen);
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(snackText(), QStringLiteral("Please select a user type"));
    EXPECT_EQ(snackKind(), SnackBarKind::warning);

    QTest::mouseClick(card(screen, UserType::homeowner), Qt::LeftButton);
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(snackText(), QStringLiteral("You must accept the Terms of Service"));
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/register")), 0);
}

struct RouteCase {
    const char* name;
    UserType type;
    QString wire;
    QString destination;
};

TEST_F(RegisterScreenTest, ARegistrationSendsTheFormAndRoutesByUserType) {
    const QList<RouteCase> cases = {
        {"professional", UserType::professional, QStringLiteral("professional"), QStringLiteral("/")},
        {"fabricator", UserType::fabricator, QStringLiteral("fabricator"), QStringLiteral("/company/setup")},
    };
    for (const RouteCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        auth().setState(AuthState::signedOut());
        scriptRegistration(scenario.wire);
        RegisterScreen* screen = openRegister();
        ASSERT_TRUE(screen);
        fillValid(screen);
        QTest::mouseClick(card(screen, scenario.type), Qt::LeftButton);
        screen->termsBox()->click();
        QTest::mouseClick(screen->createButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([this, &scenario] { return location() == scenario.destination; }));
        EXPECT_EQ(session().status, AuthStatus::authenticated);
        EXPECT_TRUE(session().needsSettingsConfirmation);
        const Json sent = backend.requests(QStringLiteral("POST /auth/register")).last().body;
        EXPECT_EQ(sent["name"], "Ann Stone");
        EXPECT_EQ(sent["email"], "ann@shop.test");
        EXPECT_EQ(sent["password"], "secret-123");
        EXPECT_EQ(sent["password_confirmation"], "secret-123");
        EXPECT_EQ(sent["user_type"], scenario.wire.toStdString());
    }
}

TEST_F(RegisterScreenTest, AReturnWhileRegisteringStartsNoSecondRegistration) {
    backend.answer(QStringLiteral("POST /auth/register"),
                   Reply::heldBack(loginReply(userJson(QStringLiteral("77"), QStringLiteral("ann@shop.test"), false,
                                                       QStringLiteral("homeowner")),
                                              QStringLiteral("token-new"))));
    RegisterScreen* screen = openRegister();
    ASSERT_TRUE(screen);
    fillValid(screen);
    QTest::mouseClick(card(screen, UserType::homeowner), Qt::LeftButton);
    screen->termsBox()->click();
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] { return backend.count(QStringLiteral("POST /auth/register")) == 1; }));
    settle();
    EXPECT_TRUE(screen->createButton()->isBusy());
    EXPECT_TRUE(screen->googleButton()->isLoading());
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    backend.release();
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/"); }));
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/register")), 1);
}

TEST_F(RegisterScreenTest, ARefusedRegistrationShowsTheBackendsFieldMessageOnce) {
    backend.answer(QStringLiteral("POST /auth/register"),
                   Reply::fail(422, Json{{"message", "The given data was invalid."},
                                         {"errors", {{"email", {"The email has already been taken."}}}}}));
    RegisterScreen* screen = openRegister();
    ASSERT_TRUE(screen);
    fillValid(screen);
    QTest::mouseClick(card(screen, UserType::homeowner), Qt::LeftButton);
    screen->termsBox()->click();
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("The email has already been taken."));
    EXPECT_EQ(snackKind(), SnackBarKind::error);
    EXPECT_FALSE(session().errorMessage);
    EXPECT_TRUE(screen->createButton()->isEnabled());
}

TEST_F(RegisterScreenTest, SessionFieldErrorsShowUnderTheirFieldsWithoutAMessage) {
    RegisterScreen* screen = openRegister();
    ASSERT_TRUE(screen);
    fillValid(screen);
    auth().setState(session().copyWith(
        {.status = AuthStatus::error,
         .errorMessage = QStringLiteral("The given data was invalid."),
         .fieldErrors = QMap<QString, QString>{{QStringLiteral("email"), QStringLiteral("Already registered.")},
                                               {QStringLiteral("user_type"), QStringLiteral("Unknown type.")}}}));
    settle();
    EXPECT_EQ(screen->emailField()->errorText(), QStringLiteral("Already registered."));
    EXPECT_FALSE(screen->nameField()->errorText());
    EXPECT_TRUE(snackText().isEmpty());

    // Corrected and sent again: the form alone decides.
    type(screen->emailField(), QStringLiteral("ann2@shop.test"));
    EXPECT_FALSE(screen->emailField()->errorText());
    scriptRegistration(QStringLiteral("homeowner"));
    QTest::mouseClick(card(screen, UserType::homeowner), Qt::LeftButton);
    screen->termsBox()->click();
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([this] { return location() == QStringLiteral("/"); }));
}

TEST_F(RegisterScreenTest, AppleSignInNeedingATypeSetsTheChosenOneAndRoutesAsAfterRegistration) {
    apple.available = true;
    Json social =
        loginReply(userJson(QStringLiteral("9"), QStringLiteral("apple@shop.test"), false), QStringLiteral("t"));
    social["data"]["needs_user_type"] = true;
    backend.answer(QStringLiteral("POST /auth/social/login"), Reply::ok(social));
    backend.answer(QStringLiteral("PUT /auth/user-type"),
                   Reply::ok(userReply(userJson(QStringLiteral("9"), QStringLiteral("apple@shop.test"), false))));
    RegisterScreen* screen = openRegister(QStringLiteral("/register?utm_campaign=fabricator-invite"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return screen->appleButton() != nullptr; }));
    QTest::mouseClick(screen->appleButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/company/setup"); }));
    EXPECT_EQ(backend.requests(QStringLiteral("PUT /auth/user-type")).first().body["user_type"], "fabricator");
    EXPECT_FALSE(session().needsUserType);
}

TEST_F(RegisterScreenTest, TheTermsLinksOpenTheLegalPagesInTheUsersLanguage) {
    const QList<QUrl>& opened = openedLegalPages;  // through the container's opener
    RegisterScreen* screen = openRegister();
    ASSERT_TRUE(screen);
    const QString text = screen->termsLabel()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("I agree to the ")));
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"terms\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"privacy\"")));
    emit screen->termsLabel()->linkActivated(QStringLiteral("terms"));
    scope->setLocale(Locale(QStringLiteral("it"), QStringLiteral("IT")));
    emit screen->termsLabel()->linkActivated(QStringLiteral("privacy"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].toString().endsWith(QStringLiteral("/terms")));
    EXPECT_FALSE(opened[0].toString().contains(QStringLiteral("/en/")));
    EXPECT_TRUE(opened[1].toString().endsWith(QStringLiteral("/it/privacy")));
    // The page follows the language.
    EXPECT_EQ(screen->createButton()->text(), QStringLiteral("Crea Account"));
    EXPECT_EQ(legalPageUrl(QStringLiteral("terms"), QStringLiteral("pt")).path(), QStringLiteral("/pt/terms"));
}

TEST_F(RegisterScreenTest, TheBackArrowAndTheSignInLinkReplaceTheLocationWithTheSignInPage) {
    RegisterScreen* screen = openRegister();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->pageBar()->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
    EXPECT_FALSE(router->canPop());
    screen = openRegister();
    QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

// ---- the sign-in prompt sheet -----------------------------------------------------------

class AuthPromptSheetTest : public RegisterScreenTest {
protected:
    AuthPromptSheet* openSheet() {
        router->go(QStringLiteral("/auth/login"));
        settle();
        route = AuthPromptSheet::show(view->currentPage(), [this] { ++guestChoices; });
        settle();
        return route ? route->findChild<AuthPromptSheet*>() : nullptr;
    }
    bool sheetOpen() const { return route && !route->hasEnded(); }

    QPointer<BottomSheetRoute> route;
    int guestChoices = 0;
};

TEST_F(AuthPromptSheetTest, OpensOnTheSignInTabWithTheEmbeddedViews) {
    AuthPromptSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(route->sheetOptions().initialChildSize, 0.92);
    EXPECT_EQ(route->sheetOptions().minChildSize, 0.55);
    EXPECT_EQ(route->sheetOptions().maxChildSize, 0.98);
    EXPECT_EQ(sheet->currentTab(), 0);
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Sign in to access all features"));
    EXPECT_EQ(sheet->tabBar()->tabText(0), QStringLiteral("Sign In"));
    EXPECT_EQ(sheet->tabBar()->tabText(1), QStringLiteral("Create Account"));
    EXPECT_TRUE(sheet->loginView()->isEmbedded());
    EXPECT_TRUE(sheet->loginView()->isVisible());
    EXPECT_FALSE(sheet->loginView()->signUpButton());
    EXPECT_FALSE(sheet->loginView()->versionLabel());
    EXPECT_TRUE(sheet->registerView()->isEmbedded());
    EXPECT_FALSE(sheet->registerView()->pageBar());
    EXPECT_FALSE(sheet->registerView()->signInButton());
}

TEST_F(AuthPromptSheetTest, CloseDoesNotRecordAGuestChoiceTheGuestButtonDoes) {
    AuthPromptSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([this] { return !sheetOpen(); }));
    EXPECT_EQ(guestChoices, 0);

    sheet = openSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->guestButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([this] { return !sheetOpen(); }));
    EXPECT_EQ(guestChoices, 1);
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

TEST_F(AuthPromptSheetTest, AnEmbeddedSignInClosesTheSheetAndStaysOnThePage) {
    backend.answer(QStringLiteral("POST /auth/login"),
                   Reply::ok(loginReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")),
                                        QStringLiteral("token-1"))));
    backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
    AuthPromptSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    type(sheet->loginView()->emailField(), QStringLiteral("ann@shop.test"));
    type(sheet->loginView()->passwordField(), QStringLiteral("secret-1"));
    QTest::mouseClick(sheet->loginView()->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !sheetOpen(); }));
    settle();
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

TEST_F(AuthPromptSheetTest, AnEmbeddedAppleSignInThatNeedsANameClosesTheSheetAndAsksForIt) {
    apple.available = true;
    Json social = loginReply(userJson(QStringLiteral("9"), QStringLiteral("apple@shop.test")), QStringLiteral("t"));
    social["data"]["needs_name"] = true;
    backend.answer(QStringLiteral("POST /auth/social/login"), Reply::ok(social));
    AuthPromptSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitFor([sheet] { return sheet->loginView()->appleButton() != nullptr; }));
    QTest::mouseClick(sheet->loginView()->appleButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/complete-name"); }));
    EXPECT_FALSE(sheetOpen());
}

TEST_F(AuthPromptSheetTest, AnEmbeddedRegistrationClosesTheSheetAndOnlyAFabricatorMovesOn) {
    const QList<RouteCase> cases = {
        {"homeowner", UserType::homeowner, QStringLiteral("homeowner"), QStringLiteral("/auth/login")},
        {"fabricator", UserType::fabricator, QStringLiteral("fabricator"), QStringLiteral("/company/setup")},
    };
    for (const RouteCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        auth().setState(AuthState::signedOut());
        scriptRegistration(scenario.wire);
        AuthPromptSheet* sheet = openSheet();
        ASSERT_TRUE(sheet);
        QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(1).center());
        settle();
        ASSERT_EQ(sheet->currentTab(), 1);
        EXPECT_TRUE(sheet->registerView()->isVisible());
        EXPECT_FALSE(sheet->loginView()->isActive());
        RegisterScreen* form = sheet->registerView();
        fillValid(form);
        QTest::mouseClick(card(form, scenario.type), Qt::LeftButton);
        form->termsBox()->click();
        QTest::mouseClick(form->createButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([this] { return !sheetOpen(); }));
        settle();
        EXPECT_EQ(location(), scenario.destination);
        EXPECT_EQ(session().status, AuthStatus::authenticated);
    }
}

}  // namespace
}  // namespace calvora::auth_screens_testing
