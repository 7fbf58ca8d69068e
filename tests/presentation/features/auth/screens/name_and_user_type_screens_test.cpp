// The two sign-up steps a signed-in user may still owe: the name and the user type.

#include "auth_screen_test_support.h"

#include "presentation/common/views/action_views.h"
#include "presentation/features/auth/screens/complete_name_screen.h"
#include "presentation/features/auth/screens/select_user_type_screen.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "presentation/features/auth/widgets/user_type_card.h"
#include "support/qt_printers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace calvora::auth_screens_testing {
namespace {

class CompleteNameScreenTest : public AuthScreenTest {
protected:
    CompleteNameScreen* openName() {
        CompleteNameScreen* screen = open<CompleteNameScreen>(QStringLiteral("/complete-name"));
        EXPECT_TRUE(screen);
        return screen;
    }
    void type(AuthFormField* field, const QString& text) {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }
    void answerProfile() {
        backend.answer(QStringLiteral("PUT /auth/profile"),
                       Reply::ok(userReply(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test"), true,
                                                    QStringLiteral("fabricator"), QStringLiteral("Al")))));
    }
};

TEST_F(CompleteNameScreenTest, TheNameRuleTrimsAndAsksForTwoCharacters) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test"), true, QStringLiteral("fabricator"),
                    QStringLiteral("Ann")),
           false, true);
    CompleteNameScreen* screen = openName();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->nameField()->text(), QStringLiteral("Ann")) << "filled with the session's name";
    EXPECT_FALSE(screen->pageBar()->backButton());
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("   "), QStringLiteral("Please enter your name")},
        {QStringLiteral(" A "), QStringLiteral("Name must be at least 2 characters")},
    };
    for (const auto& [text, message] : cases) {
        type(screen->nameField(), text);
        QTest::mouseClick(screen->continueBar()->button(), Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->nameField()->errorText(), message);
    }
    EXPECT_EQ(backend.count(QStringLiteral("PUT /auth/profile")), 0);

    answerProfile();
    type(screen->nameField(), QStringLiteral(" Al "));
    QTest::keyClick(screen->nameField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    const Json sent = backend.requests(QStringLiteral("PUT /auth/profile")).first().body;
    EXPECT_EQ(sent["name"], "Al");
    EXPECT_EQ(sent["email"], "ann@shop.test");
    EXPECT_EQ(sent["phone"], "+5511999990000");
    EXPECT_FALSE(session().needsName);
}

TEST_F(CompleteNameScreenTest, SavingWhileTheUserTypeIsStillOwedLeadsThere) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")), true, true);
    answerProfile();
    CompleteNameScreen* screen = openName();
    ASSERT_TRUE(screen);
    type(screen->nameField(), QStringLiteral("Ann Stone"));
    QTest::mouseClick(screen->continueBar()->button(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([this] { return location() == QStringLiteral("/user-type"); }));
}

TEST_F(CompleteNameScreenTest, WithoutASignedInUserNothingIsSent) {
    CompleteNameScreen* screen = openName();
    ASSERT_TRUE(screen);
    type(screen->nameField(), QStringLiteral("Ann"));
    QTest::mouseClick(screen->continueBar()->button(), Qt::LeftButton);
    settle();
    EXPECT_EQ(backend.count(QStringLiteral("PUT /auth/profile")), 0);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(location(), QStringLiteral("/complete-name"));
}

TEST_F(CompleteNameScreenTest, AFailedSaveShowsTheSessionsMessageAndStays) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")), false, true);
    backend.answer(QStringLiteral("PUT /auth/profile"), Reply::fail(500, Json{{"message", "Could not save."}}));
    CompleteNameScreen* screen = openName();
    ASSERT_TRUE(screen);
    type(screen->nameField(), QStringLiteral("Ann"));
    QTest::mouseClick(screen->continueBar()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Could not save."));
    EXPECT_FALSE(session().errorMessage);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(location(), QStringLiteral("/complete-name"));
}

class SelectUserTypeScreenTest : public AuthScreenTest {
protected:
    SelectUserTypeScreen* openTypes() {
        SelectUserTypeScreen* screen = open<SelectUserTypeScreen>(QStringLiteral("/user-type"));
        EXPECT_TRUE(screen);
        return screen;
    }
    UserTypeCard* card(SelectUserTypeScreen* screen, UserType type) {
        for (UserTypeCard* each : screen->cards()) {
            if (each->type() == type) {
                return each;
            }
        }
        return nullptr;
    }
};

TEST_F(SelectUserTypeScreenTest, TheSelectedCardListsFourBenefitsAndCountsTheRest) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")), true);
    SelectUserTypeScreen* screen = openTypes();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->selectedUserType(), UserType::fabricator);
    UserTypeCard* fabricator = card(screen, UserType::fabricator);
    EXPECT_EQ(fabricator->labelText(), QStringLiteral("Fabricator"));
    EXPECT_EQ(fabricator->descriptionText(), QStringLiteral("Manage your shop & sell remnants"));
    QStringList lines = fabricator->shownBenefits();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), benefits(UserType::fabricator).mid(0, 4));
    EXPECT_EQ(lines.last(), QStringLiteral("+3 more features"));

    QTest::mouseClick(card(screen, UserType::professional), Qt::LeftButton);
    EXPECT_EQ(card(screen, UserType::professional)->shownBenefits().last(), QStringLiteral("+1 more features"));
    QTest::mouseClick(card(screen, UserType::homeowner), Qt::LeftButton);
    lines = card(screen, UserType::homeowner)->shownBenefits();
    EXPECT_EQ(lines, benefits(UserType::homeowner));
    EXPECT_EQ(lines.size(), 4);
    EXPECT_TRUE(fabricator->shownBenefits().isEmpty());
    EXPECT_FALSE(fabricator->isSelected());
}

TEST_F(SelectUserTypeScreenTest, ContinuingAsFabricatorLeadsToCompanySetupEvenWithACompany) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")), true);
    backend.answer(QStringLiteral("PUT /auth/user-type"),
                   Reply::heldBack(userReply(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")))));
    SelectUserTypeScreen* screen = openTypes();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return backend.count(QStringLiteral("PUT /auth/user-type")) == 1; }));
    settle();
    EXPECT_TRUE(screen->continueButton()->isBusy());
    EXPECT_FALSE(screen->skipButton()->isEnabled());
    backend.release();
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/company/setup"); }));
    EXPECT_EQ(backend.requests(QStringLiteral("PUT /auth/user-type")).first().body,
              (Json{{"user_type", "fabricator"}}));
    EXPECT_FALSE(session().needsUserType);
}

TEST_F(SelectUserTypeScreenTest, AnotherTypeLeadsToTheStartPage) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test"), false), true);
    backend.answer(QStringLiteral("PUT /auth/user-type"),
                   Reply::ok(userReply(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test"), false,
                                                QStringLiteral("homeowner")))));
    SelectUserTypeScreen* screen = openTypes();
    ASSERT_TRUE(screen);
    QTest::mouseClick(card(screen, UserType::homeowner), Qt::LeftButton);
    QTest::mouseClick(screen->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/"); }));
    EXPECT_EQ(backend.requests(QStringLiteral("PUT /auth/user-type")).first().body["user_type"], "homeowner");
}

TEST_F(SelectUserTypeScreenTest, SkippingIgnoresTheCardAndFollowsTheReturnedUser) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test"), false), true);
    backend.answer(QStringLiteral("PUT /auth/user-type"),
                   Reply::ok(userReply(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test"), false,
                                                QStringLiteral("professional")))));
    SelectUserTypeScreen* screen = openTypes();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->skipButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return location() == QStringLiteral("/"); }));
    EXPECT_EQ(backend.requests(QStringLiteral("PUT /auth/user-type")).first().body, (Json{{"skip_settings", true}}));
    EXPECT_FALSE(session().needsUserType);
    EXPECT_FALSE(session().needsSettingsConfirmation);
}

TEST_F(SelectUserTypeScreenTest, FailuresShowAMessageUnlessTheyCarryFieldErrors) {
    signIn(userJson(QStringLiteral("5"), QStringLiteral("ann@shop.test")), true);
    backend.answer(QStringLiteral("PUT /auth/user-type"), Reply::fail(500, Json{{"message", "Try later."}}));
    SelectUserTypeScreen* screen = openTypes();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->skipButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Try later."));
    EXPECT_EQ(location(), QStringLiteral("/user-type"));

    SnackBarHost::of(window.get())->hideCurrent();
    auth().setState(session().copyWith(
        {.status = AuthStatus::error,
         .errorMessage = QStringLiteral("Invalid."),
         .fieldErrors = QMap<QString, QString>{{QStringLiteral("user_type"), QStringLiteral("Unknown.")}}}));
    settle();
    EXPECT_TRUE(snackText().isEmpty());
}

}  // namespace
}  // namespace calvora::auth_screens_testing
