// The sign-in page: its form rules, the failures it shows and clears, its busy state, the
// session-ended notice, the recovery dialog and the Google and Apple sign-ins.

#include "auth_screen_test_support.h"

#include "core/async/run_task.h"
#include "core/storage/secure_storage.h"
#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/views/glass_surfaces.h"
#include "presentation/features/auth/screens/login_screen.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "support/qt_printers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace calvora::auth_screens_testing {
namespace {

class LoginScreenTest : public AuthScreenTest {
protected:
    LoginScreen* openLogin() {
        LoginScreen* screen = open<LoginScreen>(QStringLiteral("/auth/login"));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    void type(AuthFormField* field, const QString& text) {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }
    void scriptSignIn() {
        backend.answer(QStringLiteral("POST /auth/login"),
                       Reply::ok(loginReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")),
                                            QStringLiteral("token-1"))));
        backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
    }
};

struct FormCase {
    const char* name;
    QString email;
    QString password;
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
};

TEST_F(LoginScreenTest, FormRulesStopASignInBeforeItIsSent) {
    const QList<FormCase> cases = {
        {"empty", QString(), QString(), QStringLiteral("Please enter your email"),
         QStringLiteral("Please enter your password")},
        {"no at sign", QStringLiteral("ann.shop.test"), QStringLiteral("x"),
         QStringLiteral("Please enter a valid email"), std::nullopt},
        {"password missing", QStringLiteral("ann@shop.test"), QString(), std::nullopt,
         QStringLiteral("Please enter your password")},
    };
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    for (const FormCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        type(screen->emailField(), scenario.email);
        type(screen->passwordField(), scenario.password);
        QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->emailField()->errorText(), scenario.emailError);
        EXPECT_EQ(screen->passwordField()->errorText(), scenario.passwordError);
    }
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/login")), 0);
}

TEST_F(LoginScreenTest, AnyAddressWithAnAtSignIsSentTrimmedAndThePasswordAsTyped) {
    scriptSignIn();
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    type(screen->emailField(), QStringLiteral("  ann@shop  "));
    type(screen->passwordField(), QStringLiteral(" secret "));
    // Return in the password field signs in, like the button.
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    const QList<SeenRequest> sent = backend.requests(QStringLiteral("POST /auth/login"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().body["email"], "ann@shop");
    EXPECT_EQ(sent.first().body["password"], " secret ");
    EXPECT_EQ(session().status, AuthStatus::authenticated);
}

TEST_F(LoginScreenTest, WrongCredentialsShowOneMessageAndLeaveTheFormAsItWas) {
    backend.answer(QStringLiteral("POST /auth/login"), Reply::fail(401));
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    type(screen->emailField(), QStringLiteral("ann@shop.test"));
    type(screen->passwordField(), QStringLiteral("wrong-one"));
    QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Invalid email or password."));
    EXPECT_EQ(snackKind(), SnackBarKind::error);
    EXPECT_FALSE(session().errorMessage);
    EXPECT_EQ(screen->emailField()->text(), QStringLiteral("ann@shop.test"));
    EXPECT_EQ(screen->passwordField()->text(), QStringLiteral("wrong-one"));
    EXPECT_FALSE(screen->emailField()->errorText());
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
    // The form is usable again at once.
    EXPECT_TRUE(screen->signInButton()->isEnabled());
}

TEST_F(LoginScreenTest, ServerFieldMessagesShowUnderTheFieldsUntilEditedAndNeverBlockTheNextAttempt) {
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    type(screen->emailField(), QStringLiteral("ann@shop.test"));
    type(screen->passwordField(), QStringLiteral("secret-1"));
    auth().setState(session().copyWith(
        {.status = AuthStatus::error,
         .errorMessage = QStringLiteral("The given data was invalid."),
         .fieldErrors = QMap<QString, QString>{{QStringLiteral("email"), QStringLiteral("This address is not known.")},
                                               {QStringLiteral("password"), QStringLiteral("Too weak.")}}}));
    settle();
    EXPECT_EQ(screen->emailField()->errorText(), QStringLiteral("This address is not known."));
    EXPECT_EQ(screen->passwordField()->errorText(), QStringLiteral("Too weak."));
    EXPECT_TRUE(snackText().isEmpty()) << "no general message beside the field messages";

    // Editing a field takes its server message away; the other stays.
    QTest::keyClicks(screen->emailField()->edit(), QStringLiteral("x"));
    EXPECT_FALSE(screen->emailField()->errorText());
    EXPECT_EQ(screen->passwordField()->errorText(), QStringLiteral("Too weak."));

    // Sending again is judged by the form alone, though the state still holds the messages.
    scriptSignIn();
    QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/login")), 1);
}

TEST_F(LoginScreenTest, AFieldErrorOfTheSocialRequestIsAMessageNotAFieldError) {
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    auth().setState(session().copyWith({.status = AuthStatus::error,
                                        .errorMessage = QStringLiteral("Invalid."),
                                        .fieldErrors = QMap<QString, QString>{
                                            {QStringLiteral("id_token"), QStringLiteral("The token has expired.")}}}));
    settle();
    EXPECT_EQ(snackText(), QStringLiteral("The token has expired."));
    EXPECT_FALSE(screen->emailField()->errorText());
    EXPECT_FALSE(session().fieldErrors);
    EXPECT_FALSE(session().errorMessage);
}

TEST_F(LoginScreenTest, WhileASignInRunsItsButtonsAreBusy) {
    apple.available = true;
    backend.answer(QStringLiteral("POST /auth/login"),
                   Reply::heldBack(loginReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")),
                                              QStringLiteral("token-1"))));
    backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return screen->appleButton() != nullptr; }));
    type(screen->emailField(), QStringLiteral("ann@shop.test"));
    type(screen->passwordField(), QStringLiteral("secret-1"));
    QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return backend.count(QStringLiteral("POST /auth/login")) == 1; }));
    settle();
    EXPECT_TRUE(screen->signInButton()->isBusy());
    EXPECT_FALSE(screen->signInButton()->isEnabled());
    EXPECT_TRUE(screen->signInButton()->spinner()->isVisible());
    EXPECT_TRUE(screen->signInButton()->text().isEmpty());
    EXPECT_TRUE(screen->googleButton()->isLoading());
    EXPECT_FALSE(screen->googleButton()->button()->isEnabled());
    EXPECT_TRUE(screen->appleButton()->isLoading());
    // A second Return while busy sends nothing more.
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);
    backend.release();
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/login")), 1);
}

TEST_F(LoginScreenTest, TheSessionEndedNoticeStaysUntilASignInClearsIt) {
    auth().setState(AuthState::signedOut().copyWith({.logoutReason = LogoutReason::sessionReplaced}));
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->sessionNotice()->isVisible());
    EXPECT_EQ(screen->sessionNotice()->tint(), themeOf(screen)->colorScheme.error);

    backend.answer(QStringLiteral("POST /auth/login"),
                   Reply::heldBack(loginReply(userJson(QStringLiteral("42"), QStringLiteral("ann@shop.test")),
                                              QStringLiteral("token-1"))));
    backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
    type(screen->emailField(), QStringLiteral("ann@shop.test"));
    type(screen->passwordField(), QStringLiteral("secret-1"));
    QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return backend.count(QStringLiteral("POST /auth/login")) == 1; }));
    settle();
    EXPECT_FALSE(screen->sessionNotice()->isVisible()) << "the sign-in clears the reason as it starts";
    backend.release();
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
}

TEST_F(LoginScreenTest, RecoveryDialogSendsOnlyWithAnAddressAndClosesAfterTheAnswer) {
    backend.answer(QStringLiteral("POST /auth/forgot-password"), Reply::ok(Json{{"message", "Sent"}}));
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->forgotPasswordButton(), Qt::LeftButton);
    settle();
    auto* dialog = window->findChild<AlertDialogFrame*>(QStringLiteral("forgotPasswordDialog"));
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<AuthFormField*>(QStringLiteral("recoveryEmail"));
    auto* send = dialog->findChild<QPushButton*>(QStringLiteral("send"));
    ASSERT_TRUE(field && send);
    EXPECT_TRUE(field->edit()->hasFocus());

    QTest::mouseClick(send, Qt::LeftButton);
    settle();
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/forgot-password")), 0);
    EXPECT_TRUE(dialog->isVisible());

    // The rule speaks while typing; Send does not wait for it to be satisfied.
    QTest::keyClicks(field->edit(), QStringLiteral(" ann"));
    EXPECT_EQ(field->errorText(), QStringLiteral("Please enter a valid email"));
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return snackText() == QStringLiteral("Recovery email sent! Check your inbox."); }));
    const QList<SeenRequest> sent = backend.requests(QStringLiteral("POST /auth/forgot-password"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().body["email"], "ann");
    EXPECT_TRUE(waitFor([dialog = QPointer<AlertDialogFrame>(dialog)] { return !dialog || !dialog->isVisible(); }));
}

TEST_F(LoginScreenTest, AFailedRecoveryClosesTheDialogAndShowsTheFailure) {
    backend.answer(QStringLiteral("POST /auth/forgot-password"),
                   Reply::fail(422, Json{{"message", "We can't find a user with that email address."}}));
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    DialogRoute* route = screen->showForgotPasswordDialog();
    ASSERT_TRUE(route);
    auto* field = route->findChild<AuthFormField*>(QStringLiteral("recoveryEmail"));
    QTest::keyClicks(field->edit(), QStringLiteral("nobody@shop.test"));
    QTest::keyClick(field->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("We can't find a user with that email address."));
    EXPECT_EQ(snackKind(), SnackBarKind::error);
    EXPECT_TRUE(waitFor([dialog = QPointer<DialogRoute>(route)] { return !dialog || dialog->hasEnded(); }));
}

TEST_F(LoginScreenTest, TheAppleButtonShowsOnlyWhereThePlatformHasAppleSignIn) {
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    settle(50);
    EXPECT_EQ(screen->appleButton(), nullptr);
    EXPECT_EQ(screen->findChildren<SocialSignInButton*>().size(), 1);

    // The desktop's own component never offers it.
    auto desktop = desktopAppleSignIn();
    EXPECT_FALSE(runTask(desktop->isAvailable()));
}

struct BrowserCase {
    const char* name;
    bool opens;
    std::optional<QString> callbackQuery;
    QString message;
};

TEST_F(LoginScreenTest, BrowserSignInFailuresShowTheirText) {
    const QList<BrowserCase> cases = {
        {"error without text", true, QStringLiteral("error="), QStringLiteral("Authentication failed")},
        {"error with text", true, QStringLiteral("error=access_denied"), QStringLiteral("access_denied")},
        {"no token", true, QStringLiteral("user_id=4"), QStringLiteral("Authentication failed")},
        {"no browser", false, std::nullopt, QStringLiteral("Could not launch OAuth URL")},
    };
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    for (const BrowserCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        browser.opens = scenario.opens;
        browser.callbackQuery = scenario.callbackQuery;
        SnackBarHost::of(window.get())->hideCurrent();
        QTest::mouseClick(screen->googleButton()->button(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
        EXPECT_EQ(snackText(), scenario.message);
    }
    EXPECT_EQ(backend.count(QStringLiteral("GET /auth/user")), 0);
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

TEST_F(LoginScreenTest, BrowserSignInAdoptsTheTokenAndGoesToTheStartPage) {
    browser.callbackQuery = QStringLiteral("token=google-token&user_id=5");
    backend.answer(QStringLiteral("GET /auth/user"),
                   Reply::ok(currentUserReply(userJson(QStringLiteral("5"), QStringLiteral("g@shop.test"), false,
                                                       QStringLiteral("homeowner")))));
    backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->googleButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/"); }));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_TRUE(browser.opened.first().startsWith(
        QStringLiteral("http://backend.test/api/v1/auth/social/google/redirect?redirect_to=")));
    EXPECT_EQ(session().status, AuthStatus::authenticated);
    EXPECT_EQ(session().user->email, QStringLiteral("g@shop.test"));
}

TEST_F(LoginScreenTest, ARefusedBrowserTokenShowsTheFailureAndStaysOnThePage) {
    backend.answer(QStringLiteral("GET /auth/user"), Reply::fail(401, Json{{"message", "Unauthenticated."}}));
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->googleButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Unauthenticated."));
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
    EXPECT_NE(session().status, AuthStatus::authenticated);
}

struct AppleCase {
    const char* name;
    bool needsUserType;
    bool needsName;
    QString destination;
};

TEST_F(LoginScreenTest, AppleSignInRoutesByTheStepTheBackendAnswers) {
    apple.available = true;
    const QList<AppleCase> cases = {
        {"needs a name before a type", true, true, QStringLiteral("/complete-name")},
        {"needs a type", true, false, QStringLiteral("/user-type")},
        {"all set", false, false, QStringLiteral("/dashboard")},
    };
    for (const AppleCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        Json reply = loginReply(userJson(QStringLiteral("8"), QStringLiteral("apple@shop.test")), QStringLiteral("t"));
        reply["data"]["needs_user_type"] = scenario.needsUserType;
        reply["data"]["needs_name"] = scenario.needsName;
        backend.answer(QStringLiteral("POST /auth/social/login"), Reply::ok(reply));
        backend.answer(QStringLiteral("GET /auth/settings"), Reply::ok(settingsReply()));
        auth().setState(AuthState::signedOut());
        LoginScreen* screen = openLogin();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([screen] { return screen->appleButton() != nullptr; }));
        QTest::mouseClick(screen->appleButton()->button(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([this, &scenario] { return location() == scenario.destination; }));
    }
    const Json sent = backend.requests(QStringLiteral("POST /auth/social/login")).first().body;
    EXPECT_EQ(sent["id_token"], "apple-id-token");
    EXPECT_EQ(sent["nonce"].get<std::string>().size(), 32u);
}

TEST_F(LoginScreenTest, ACancelledAppleSignInDoesNothing) {
    apple.available = true;
    apple.identityToken.reset();
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return screen->appleButton() != nullptr; }));
    QTest::mouseClick(screen->appleButton()->button(), Qt::LeftButton);
    settle(50);
    EXPECT_TRUE(snackText().isEmpty());
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/social/login")), 0);
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

TEST_F(LoginScreenTest, SignUpLeadsToRegistrationAndTheVersionLineIsShown) {
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->versionLabel()->text().startsWith(QStringLiteral("v")));
    EXPECT_TRUE(screen->versionLabel()->text().endsWith(QStringLiteral(")")));
    QTest::mouseClick(screen->signUpButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(location(), QStringLiteral("/register"));
}

}  // namespace
}  // namespace calvora::auth_screens_testing
