// The password reset page: the address of the link, the rules of the two passwords, what
// is sent, the done page and a refused token.

#include "auth_screen_test_support.h"

#include "presentation/features/auth/screens/reset_password_screen.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "support/qt_printers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace calvora::auth_screens_testing {
namespace {

class ResetPasswordScreenTest : public AuthScreenTest {
protected:
    ResetPasswordScreen* openReset(const QString& location) {
        ResetPasswordScreen* screen = open<ResetPasswordScreen>(location);
        EXPECT_TRUE(screen);
        return screen;
    }
    void type(AuthFormField* field, const QString& text) {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }
};

TEST_F(ResetPasswordScreenTest, TheLinksAddressIsLockedOtherwiseTheFieldIsOpen) {
    ResetPasswordScreen* locked = openReset(QStringLiteral("/reset-password/tok-1?email=ann%40shop.test"));
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->token(), QStringLiteral("tok-1"));
    EXPECT_EQ(locked->emailField()->text(), QStringLiteral("ann@shop.test"));
    EXPECT_FALSE(locked->emailField()->edit()->isEnabled());

    ResetPasswordScreen* open = openReset(QStringLiteral("/reset-password/tok-2"));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->emailField()->text().isEmpty());
    EXPECT_TRUE(open->emailField()->edit()->isEnabled());
}

struct ResetRuleCase {
    const char* name;
    QString email;
    QString password;
    QString confirmation;
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
    std::optional<QString> confirmationError;
};

TEST_F(ResetPasswordScreenTest, RulesOfTheAddressAndTheTwoPasswords) {
    const QList<ResetRuleCase> cases = {
        {"all empty", QString(), QString(), QString(), QStringLiteral("Please enter your email"),
         QStringLiteral("Please enter a new password"), QStringLiteral("Please confirm your password")},
        {"seven characters", QStringLiteral("ann@shop"), QStringLiteral("1234567"), QStringLiteral("1234567"),
         QStringLiteral("Please enter a valid email"), QStringLiteral("Password must be at least 8 characters"),
         std::nullopt},
        {"a trailing blank in one", QStringLiteral("ann@shop.test"), QStringLiteral("12345678"),
         QStringLiteral("12345678 "), std::nullopt, std::nullopt, QStringLiteral("Passwords do not match")},
    };
    ResetPasswordScreen* screen = openReset(QStringLiteral("/reset-password/tok-1"));
    ASSERT_TRUE(screen);
    for (const ResetRuleCase& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        type(screen->emailField(), scenario.email);
        type(screen->passwordField(), scenario.password);
        type(screen->confirmationField(), scenario.confirmation);
        QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->emailField()->errorText(), scenario.emailError);
        EXPECT_EQ(screen->passwordField()->errorText(), scenario.passwordError);
        EXPECT_EQ(screen->confirmationField()->errorText(), scenario.confirmationError);
    }
    EXPECT_EQ(backend.count(QStringLiteral("POST /auth/reset-password")), 0);
}

TEST_F(ResetPasswordScreenTest, SendsThePasswordsAsTypedWithTheTokenAndShowsTheDonePage) {
    backend.answer(QStringLiteral("POST /auth/reset-password"), Reply::heldBack(Json{{"message", "Reset"}}));
    ResetPasswordScreen* screen = openReset(QStringLiteral("/reset-password/tok-9"));
    ASSERT_TRUE(screen);
    type(screen->emailField(), QStringLiteral("ann@shop.test"));
    type(screen->passwordField(), QStringLiteral(" new-secret"));
    type(screen->confirmationField(), QStringLiteral(" new-secret"));
    // The eye shows the text and hides it again.
    screen->passwordField()->visibilityAction()->trigger();
    EXPECT_FALSE(screen->passwordField()->isObscured());
    screen->passwordField()->visibilityAction()->trigger();
    EXPECT_TRUE(screen->passwordField()->isObscured());
    QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return backend.count(QStringLiteral("POST /auth/reset-password")) == 1; }));
    settle();
    EXPECT_TRUE(screen->isBusy());
    EXPECT_TRUE(screen->resetButton()->isBusy());
    backend.release();
    ASSERT_TRUE(waitFor([screen] { return screen->isDone(); }));
    const Json sent = backend.requests(QStringLiteral("POST /auth/reset-password")).first().body;
    EXPECT_EQ(sent["email"], "ann@shop.test");
    EXPECT_EQ(sent["password"], " new-secret");
    EXPECT_EQ(sent["password_confirmation"], " new-secret");
    EXPECT_EQ(sent["token"], "tok-9");
    EXPECT_FALSE(screen->pageBar()->isVisible());
    EXPECT_TRUE(screen->backToLoginButton()->isVisible());
    EXPECT_EQ(screen->backToLoginButton()->text(), QStringLiteral("Back to Sign In"));
    EXPECT_NE(session().status, AuthStatus::authenticated);
    QTest::mouseClick(screen->backToLoginButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

TEST_F(ResetPasswordScreenTest, ARefusedTokenShowsTheErrorAndKeepsTheForm) {
    backend.queue(QStringLiteral("POST /auth/reset-password"),
                  {Reply::fail(422, Json{{"message", "This password reset token is invalid."}}),
                   Reply::ok(Json{{"message", "Reset"}})});
    ResetPasswordScreen* screen = openReset(QStringLiteral("/reset-password/old?email=ann%40shop.test"));
    ASSERT_TRUE(screen);
    type(screen->passwordField(), QStringLiteral("new-secret"));
    type(screen->confirmationField(), QStringLiteral("new-secret"));
    QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Error: This password reset token is invalid."));
    EXPECT_FALSE(screen->isDone());
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->passwordField()->text(), QStringLiteral("new-secret"));
    QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([screen] { return screen->isDone(); }));
}

TEST_F(ResetPasswordScreenTest, TheBackArrowReplacesTheLocationWithSignIn) {
    ResetPasswordScreen* screen = openReset(QStringLiteral("/reset-password/tok-1"));
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->pageBar()->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
}

}  // namespace
}  // namespace calvora::auth_screens_testing
