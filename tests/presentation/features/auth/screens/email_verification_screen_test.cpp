// The e-mail verification page on fake time: the first check, the 5 s poll, the 60 s
// resend cooldown, the failures it shows and the answers that come too late.

#include "auth_screen_test_support.h"

#include "core/async/detach.h"
#include "presentation/features/auth/screens/email_verification_screen.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace calvora::auth_screens_testing {
namespace {

using namespace std::chrono_literals;

class EmailVerificationScreenTest : public AuthScreenTest {
protected:
    EmailVerificationScreenTest() { useManualTimers = true; }

    void SetUp() override {
        AuthScreenTest::SetUp();
        signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")));
    }
    static Json status(bool verified) { return Json{{"email", "ann@shop.test"}, {"email_verified", verified}}; }
    EmailVerificationScreen* openPage() {
        EmailVerificationScreen* screen = open<EmailVerificationScreen>(QStringLiteral("/email-verification"));
        EXPECT_TRUE(screen);
        return screen;
    }
    // Lets the fake clock run `by` and the answers it caused arrive.
    void pass(Milliseconds by) {
        containerTimers->advance(by);
        settle();
    }
};

TEST_F(EmailVerificationScreenTest, AnAddressConfirmedAlreadyLeavesAtOnceWithoutAMessageOrPolling) {
    backend.answer(QStringLiteral("GET /email/verification-status"), Reply::ok(status(true)));
    const int userLoads = backend.count(QStringLiteral("GET /auth/user"));
    router->go(QStringLiteral("/email-verification"));
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(backend.count(QStringLiteral("GET /auth/user")), userLoads + 1) << "the session is reloaded";
    EXPECT_TRUE(snackText().isEmpty());
    pass(10s);
    EXPECT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 0);
}

TEST_F(EmailVerificationScreenTest, ThePollNoticesTheConfirmationAndMovesOn) {
    backend.answer(QStringLiteral("GET /email/verification-status"), Reply::ok(status(false)));
    backend.queue(QStringLiteral("GET /email/refresh"),
                  {Reply::ok(status(false)), Reply::unreachableBackend(), Reply::ok(status(true))});
    EmailVerificationScreen* screen = openPage();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("Verify your email"));
    EXPECT_EQ(screen->descriptionLabel()->text(),
              QStringLiteral("We sent a verification link to ann@shop.test. Click the link to verify your email."));
    EXPECT_TRUE(screen->isPolling());

    pass(4900ms);
    EXPECT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 0);
    pass(100ms);
    EXPECT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 1);
    pass(5s);  // a failed poll is quiet and the next one comes
    EXPECT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 2);
    EXPECT_TRUE(snackText().isEmpty());
    EXPECT_EQ(location(), QStringLiteral("/email-verification"));
    containerTimers->advance(5s);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(snackText(), QStringLiteral("Email verified successfully!"));
    EXPECT_EQ(snackKind(), SnackBarKind::success);
    EXPECT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 3);
}

TEST_F(EmailVerificationScreenTest, AResendStartsASixtySecondCooldownThatCountsDown) {
    backend.answer(QStringLiteral("GET /email/verification-status"), Reply::ok(status(false)));
    backend.answer(QStringLiteral("GET /email/refresh"), Reply::ok(status(false)));
    backend.answer(QStringLiteral("POST /email/send-verification"), Reply::ok(Json{{"message", "Sent"}}));
    EmailVerificationScreen* screen = openPage();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(screen->resendButton()->text(), QStringLiteral("Resend verification email"));
    QTest::mouseClick(screen->resendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] { return screen->cooldown() == 60; }));
    EXPECT_EQ(snackText(), QStringLiteral("Verification email sent!"));
    EXPECT_EQ(snackKind(), SnackBarKind::info);
    EXPECT_EQ(screen->resendButton()->text(), QStringLiteral("Resend in 60 s"));
    EXPECT_FALSE(screen->resendButton()->isEnabled());

    pass(1s);
    EXPECT_EQ(screen->resendButton()->text(), QStringLiteral("Resend in 59 s"));
    // A press while it counts sends nothing.
    detach(screen->resend(), "test resend");
    settle();
    EXPECT_EQ(backend.count(QStringLiteral("POST /email/send-verification")), 1);

    pass(58s);
    EXPECT_EQ(screen->cooldown(), 1);
    EXPECT_FALSE(screen->resendButton()->isEnabled());
    pass(1s);
    EXPECT_EQ(screen->cooldown(), 0);
    EXPECT_TRUE(screen->resendButton()->isEnabled());
    EXPECT_EQ(screen->resendButton()->text(), QStringLiteral("Resend verification email"));
}

TEST_F(EmailVerificationScreenTest, AResendFindingTheAddressConfirmedLeavesWithTheSuccessMessage) {
    backend.answer(QStringLiteral("GET /email/verification-status"), Reply::ok(status(false)));
    backend.answer(QStringLiteral("POST /email/send-verification"), Reply::ok(Json{{"already_verified", true}}));
    EmailVerificationScreen* screen = openPage();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    QTest::mouseClick(screen->resendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(snackText(), QStringLiteral("Email verified successfully!"));
}

TEST_F(EmailVerificationScreenTest, FailedChecksAndResendsShowTheErrorBoxAndStartNothing) {
    backend.queue(QStringLiteral("GET /email/verification-status"),
                  {Reply::fail(500, Json{{"message", "Server error"}}), Reply::ok(status(false))});
    backend.answer(QStringLiteral("POST /email/send-verification"), Reply::unreachableBackend());
    EmailVerificationScreen* screen = openPage();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    ASSERT_TRUE(screen->errorText());
    EXPECT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_TRUE(screen->resendButton()->isVisible());
    EXPECT_TRUE(screen->checkButton()->isVisible());
    EXPECT_FALSE(screen->isPolling());
    pass(10s);
    EXPECT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 0);

    QTest::mouseClick(screen->resendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] { return !screen->isResending(); }));
    EXPECT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_EQ(screen->cooldown(), 0);
    EXPECT_TRUE(screen->resendButton()->isEnabled());

    // "I verified my email" checks again, clears the box and starts the poll.
    QTest::mouseClick(screen->checkButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading() && screen->isPolling(); }));
    EXPECT_FALSE(screen->errorText());
    EXPECT_FALSE(screen->errorLabel()->isVisible());
}

TEST_F(EmailVerificationScreenTest, APollAnswerArrivingAfterThePageClosedDoesNothing) {
    backend.answer(QStringLiteral("GET /email/verification-status"), Reply::ok(status(false)));
    backend.answer(QStringLiteral("GET /email/refresh"), Reply::heldBack(status(true)));
    EmailVerificationScreen* screen = openPage();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    pass(5s);
    ASSERT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 1);
    router->go(QStringLiteral("/settings"));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    backend.release();
    settle(50);
    EXPECT_EQ(location(), QStringLiteral("/settings"));
    EXPECT_TRUE(snackText().isEmpty());
    pass(10s);
    EXPECT_EQ(backend.count(QStringLiteral("GET /email/refresh")), 1) << "the poll ended with the page";
}

}  // namespace
}  // namespace calvora::auth_screens_testing
