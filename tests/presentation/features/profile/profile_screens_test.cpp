// The profile pages: the password change's checks and outcomes, and the profile edit's
// save (with and without a picture), Google linking, and the deletion request and its
// withdrawal; with the texts' four forms.

#include "core/async/run_task.h"
#include "core/network/token_invalidation_manager.h"
#include "core/services/image_picker_service.h"
#include "core/storage/secure_storage_provider.h"
#include "presentation/common/account_kit/services/account_screen_services.h"
#include "data/repositories/auth/auth_repository.h"
#include "l10n/text_checks.h"
#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/common/views/action_views.h"
#include "presentation/features/company_profile/company_profile_texts.h"
#include "presentation/features/onboarding/company_setup_texts.h"
#include "presentation/features/onboarding/first_run_texts.h"
#include "presentation/features/onboarding/onboarding_texts.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/page_kit.h"
#include "presentation/common/account_kit/widgets/phone_input_field.h"
#include "presentation/features/profile/profile_screens.h"
#include "presentation/features/profile/profile_texts.h"
#include "presentation/features/profile/screens/change_password_screen.h"
#include "presentation/features/profile/screens/profile_edit_screen.h"
#include "presentation/features/settings/settings_texts.h"
#include "screen_test_support.h"
#include "support/qt_printers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace calvora::screen_testing {
namespace {

using namespace std::chrono_literals;

HarnessOptions profileOptions(HarnessOptions options = {}) {
    options.registerScreens = [](AppScreenRegistry& screens) { registerProfileScreens(screens); };
    return options;
}

Json userReply(const AuthUser& user, const Json& changes = Json::object()) {
    Json json = {{"id", user.id.toInt()},
                 {"name", user.name.toStdString()},
                 {"email", user.email.toStdString()},
                 {"user_type", "fabricator"},
                 {"has_google_connected", user.hasGoogleConnected}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        json[it.key()] = *it;
    }
    return Json{{"success", true}, {"data", {{"user", json}}}};
}

void typeInto(ScreenHarness& h, QLineEdit* input, const QString& text) {
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
    h.settle();
}

// ---- change password ----------------------------------------------------------------------

class ChangePasswordTest : public ::testing::Test {
protected:
    ChangePasswordScreen* open() {
        h.open(QStringLiteral("/"));
        h.signIn(makeUser(true));
        h.router().go(QStringLiteral("/settings/profile"));
        h.router().push(QStringLiteral("/settings/profile/change-password"));
        h.settle();
        return h.page<ChangePasswordScreen>();
    }
    // Set as pasted (the test keyboard types no characters outside Latin-1).
    void fill(ChangePasswordScreen* screen, const QString& current, const QString& next, const QString& confirmation) {
        screen->currentField()->input()->setText(current);
        screen->newField()->input()->setText(next);
        screen->confirmationField()->input()->setText(confirmation);
        h.settle();
    }
    void press(ChangePasswordScreen* screen) {
        QTest::mouseClick(screen->changeButton()->button(), Qt::LeftButton);
        h.settle();
    }
    ScreenHarness h{profileOptions()};
};

TEST_F(ChangePasswordTest, ChecksRunTogetherWhenPressed) {
    struct Case {
        const char* name;
        QString current, next, confirmation;
        std::optional<QString> currentError, nextError, confirmationError;
    };
    const QString emoji = QStringLiteral("abc") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("def");
    const Case cases[] = {
        {"all empty",
         {},
         {},
         {},
         QStringLiteral("Please enter your current password"),
         QStringLiteral("Please enter a new password"),
         QStringLiteral("Please confirm your password")},
        {"seven characters", QStringLiteral("old-pass"), QStringLiteral("1234567"), QStringLiteral("1234567"),
         std::nullopt, QStringLiteral("Password must be at least 8 characters"), std::nullopt},
        {"blanks count", QStringLiteral("old-pass"), QStringLiteral("   4567 "), QStringLiteral("   4567 "),
         std::nullopt, std::nullopt, std::nullopt},
        {"outside the basic plane counts twice", QStringLiteral("old-pass"), emoji, emoji, std::nullopt, std::nullopt,
         std::nullopt},
        {"mismatch", QStringLiteral("old-pass"), QStringLiteral("12345678"), QStringLiteral("12345679"), std::nullopt,
         std::nullopt, QStringLiteral("Passwords do not match")},
        {"same as the current one", QStringLiteral("12345678"), QStringLiteral("12345678"), QStringLiteral("12345678"),
         std::nullopt, std::nullopt, std::nullopt},
    };
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    h.backend.on(QStringLiteral("POST /auth/change-password"),
                 Answer::fail(422, Json{{"message", "Held for the test"}}));
    typeInto(h, screen->newField()->input(), QStringLiteral("12"));
    EXPECT_FALSE(screen->newField()->error()) << "nothing is checked while typing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = h.backend.requests(QStringLiteral("POST /auth/change-password")).size();
        fill(screen, c.current, c.next, c.confirmation);
        press(screen);
        h.waitFor([&] { return !screen->isBusy(); });
        EXPECT_EQ(screen->currentField()->error(), c.currentError);
        EXPECT_EQ(screen->newField()->error(), c.nextError);
        EXPECT_EQ(screen->confirmationField()->error(), c.confirmationError);
        const bool valid = !c.currentError && !c.nextError && !c.confirmationError;
        EXPECT_EQ(h.backend.requests(QStringLiteral("POST /auth/change-password")).size(), before + (valid ? 1 : 0));
    }
}

TEST_F(ChangePasswordTest, SuccessSendsTheValuesAsTypedAndCloses) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    h.backend.on(QStringLiteral("POST /auth/change-password"), Answer::later(Json{{"success", true}}, 1000ms));
    fill(screen, QStringLiteral(" old pass "), QStringLiteral("new-pass-1"), QStringLiteral("new-pass-1"));
    press(screen);
    press(screen);  // ignored while the change runs
    EXPECT_TRUE(screen->isBusy());
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/settings/profile"); }));
    const QList<SeenRequest> sent = h.backend.requests(QStringLiteral("POST /auth/change-password"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].body, (Json{{"current_password", " old pass "},
                                  {"new_password", "new-pass-1"},
                                  {"new_password_confirmation", "new-pass-1"}}));
    EXPECT_EQ(h.snackText(), QStringLiteral("Password changed successfully!"));
    EXPECT_TRUE(h.session().isAuthenticated());
}

TEST_F(ChangePasswordTest, ARefusalShowsTheMessageAndKeepsWhatWasTyped) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    h.backend.on(QStringLiteral("POST /auth/change-password"),
                 Answer::fail(422, Json{{"message", "The current password is incorrect."}}));
    fill(screen, QStringLiteral("wrong-one"), QStringLiteral("new-pass-1"), QStringLiteral("new-pass-1"));
    press(screen);
    ASSERT_TRUE(h.waitFor([&] { return !screen->isBusy() && !h.snackText().isEmpty(); }));
    EXPECT_EQ(h.snackText(), QStringLiteral("The current password is incorrect."));
    EXPECT_EQ(h.location(), QStringLiteral("/settings/profile/change-password"));
    EXPECT_EQ(screen->newField()->text(), QStringLiteral("new-pass-1"));
    EXPECT_FALSE(h.session().errorMessage) << "the notifier's error is cleared";
    EXPECT_TRUE(screen->changeButton()->button()->isEnabled());
}

TEST_F(ChangePasswordTest, EachEyeShowsItsOwnField) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->eyeButtons().size(), 3);
    QTest::mouseClick(screen->eyeButtons()[1], Qt::LeftButton);
    EXPECT_EQ(screen->currentField()->input()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(screen->newField()->input()->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(screen->eyeButtons()[1], Qt::LeftButton);
    EXPECT_EQ(screen->newField()->input()->echoMode(), QLineEdit::Password);
}

// ---- profile edit ------------------------------------------------------------------------

class ProfileEditTest : public ::testing::Test {
protected:
    // A picked picture passes through "profile_<id>.jpg" in the temporary directory; a private
    // one keeps test programs running side by side from seeing each other's file.
    void SetUp() override {
        ASSERT_TRUE(privateTemp_.isValid());
        savedTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(privateTemp_.path()));
    }
    void TearDown() override {
        if (savedTemp_.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", savedTemp_);
        }
    }
    ProfileEditScreen* open(AuthUser user = makeUser(true)) {
        user_ = user;
        h.backend.on(QStringLiteral("PUT /auth/profile"), [this](const SeenRequest& r) {
            return Answer::ok(userReply(user_, {{"name", r.body["name"]}, {"email", r.body["email"]}}));
        });
        h.open(QStringLiteral("/"));
        h.signIn(user);
        h.router().go(QStringLiteral("/dashboard"));
        h.router().push(QStringLiteral("/settings/profile"));
        h.settle();
        return h.page<ProfileEditScreen>();
    }
    void save(ProfileEditScreen* screen) {
        QTest::mouseClick(screen->saveBar()->button(), Qt::LeftButton);
        h.settle();
    }
    QTemporaryDir privateTemp_;
    QByteArray savedTemp_;
    AuthUser user_;
    ScreenHarness h{profileOptions()};
};

TEST_F(ProfileEditTest, SavesNameEmailAndPhoneAsTypedWithoutPictureThenCloses) {
    AuthUser user = makeUser(true);
    user.phone.reset();
    auto* screen = open(user);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nameField()->text(), QStringLiteral("Ann Stone"));
    EXPECT_EQ(screen->emailField()->label(), QStringLiteral("Email"));
    typeInto(h, screen->nameField()->input(), QStringLiteral("   "));
    save(screen);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));
    const QList<SeenRequest> sent = h.backend.requests(QStringLiteral("PUT /auth/profile"));
    ASSERT_EQ(sent.size(), 1);
    // A name of blanks passes; an empty phone and no picture send neither key.
    EXPECT_EQ(sent[0].body, (Json{{"name", "   "}, {"email", "ann@shop.test"}}));
    EXPECT_EQ(h.snackText(), QStringLiteral("Profile updated successfully!"));
    EXPECT_TRUE(h.services->uploads.isEmpty());
}

TEST_F(ProfileEditTest, InvalidFieldsSendNothing) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    typeInto(h, screen->emailField()->input(), QStringLiteral("ann@"));
    EXPECT_EQ(screen->emailField()->error(), QStringLiteral("Please enter a valid email"));
    typeInto(h, screen->nameField()->input(), QString());
    save(screen);
    EXPECT_EQ(screen->nameField()->error(), QStringLiteral("Please enter your name"));
    typeInto(h, screen->emailField()->input(), QString());
    EXPECT_EQ(screen->emailField()->error(), QStringLiteral("Please enter your email"));
    h.settle(100ms);
    EXPECT_TRUE(h.backend.requests(QStringLiteral("PUT /auth/profile")).isEmpty());
}

TEST_F(ProfileEditTest, APickedPictureIsUploadedFromATemporaryFile) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    h.services->pickedImage = bytes;
    QTest::mouseClick(screen->cameraButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return screen->pickedPicture().has_value(); }));
    typeInto(h, screen->phoneField()->nationalInput(), QStringLiteral("555 000 1111"));
    save(screen);
    ASSERT_TRUE(h.waitFor([&] { return h.location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(h.services->uploads, QStringList{QStringLiteral("42.jpg|exists")});
    // Read from a file made new in the temporary directory, and gone afterwards.
    ASSERT_EQ(h.services->uploadedPaths.size(), 1);
    const QFileInfo uploaded(h.services->uploadedPaths.constFirst());
    EXPECT_EQ(uploaded.absolutePath(), QDir(privateTemp_.path()).absolutePath());
    EXPECT_TRUE(uploaded.fileName().startsWith(QStringLiteral("profile_42_"))) << uploaded.fileName().toStdString();
    EXPECT_TRUE(QDir(privateTemp_.path()).entryList({QStringLiteral("profile_*")}, QDir::Files).isEmpty());
    const Json sent = h.backend.requests(QStringLiteral("PUT /auth/profile")).value(0).body;
    EXPECT_EQ(sent["avatar"], "https://files.test/avatar.jpg");
    EXPECT_EQ(sent["phone"], "+15550001111");
}

TEST_F(ProfileEditTest, FailuresKeepThePageWithWhatWasTyped) {
    struct Case {
        const char* name;
        bool picture;
        std::optional<QString> uploadError;
        Answer answer;
        QString message;
    };
    const Case cases[] = {
        {"upload fails", true, QStringLiteral("Upload failed: 413"), Answer::ok(Json::object()),
         QStringLiteral("Failed to update profile: Upload failed: 413")},
        {"backend refuses", false, std::nullopt,
         Answer::fail(422, Json{{"message", "The email has already been taken."}}),
         QStringLiteral("Failed to update profile: The email has already been taken.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness local(profileOptions());
        local.open(QStringLiteral("/"));
        local.signIn(makeUser(true));
        local.backend.on(QStringLiteral("PUT /auth/profile"), c.answer);
        local.services->uploadError = c.uploadError;
        local.services->pickedImage = QByteArray("not-a-real-picture");
        local.router().go(QStringLiteral("/dashboard"));
        local.router().push(QStringLiteral("/settings/profile"));
        local.settle();
        auto* screen = local.page<ProfileEditScreen>();
        ASSERT_NE(screen, nullptr);
        if (c.picture) {
            QTest::mouseClick(screen->cameraButton(), Qt::LeftButton);
            ASSERT_TRUE(local.waitFor([&] { return screen->pickedPicture().has_value(); }));
        }
        typeInto(local, screen->nameField()->input(), QStringLiteral("Ann B. Stone"));
        QTest::mouseClick(screen->saveBar()->button(), Qt::LeftButton);
        ASSERT_TRUE(local.waitFor([&] { return !screen->isBusy() && !local.snackText().isEmpty(); }));
        EXPECT_EQ(local.snackText(), c.message);
        EXPECT_EQ(local.location(), QStringLiteral("/settings/profile"));
        EXPECT_EQ(screen->nameField()->text(), QStringLiteral("Ann B. Stone"));
        EXPECT_EQ(screen->pickedPicture().has_value(), c.picture);
        EXPECT_FALSE(screen->saveBar()->isSaving());
        EXPECT_FALSE(local.session().errorMessage);
        EXPECT_TRUE(QDir(privateTemp_.path()).entryList({QStringLiteral("profile_*")}, QDir::Files).isEmpty());
    }
}

// A user id is the backend's text: it names the temporary picture only by its letters and
// digits, and never places the file through a link someone left in the temporary directory.
TEST_F(ProfileEditTest, ThePicturesTemporaryFileStaysInTheTemporaryDirectory) {
    AuthUser user = makeUser(true);
    user.id = QStringLiteral("../../home/42");
    // A link under the old fixed name, pointing at a file the program must not overwrite.
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("victim.txt"));
    {
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("keep");
    }
    ASSERT_TRUE(QFile::link(target, QDir(privateTemp_.path()).filePath(QStringLiteral("profile_42.jpg"))));
    auto* screen = open(user);
    ASSERT_NE(screen, nullptr);
    h.services->pickedImage = QByteArray("picture bytes");
    QTest::mouseClick(screen->cameraButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return screen->pickedPicture().has_value(); }));
    save(screen);
    ASSERT_TRUE(h.waitFor([&] { return h.services->uploadedPaths.size() == 1; }));
    const QFileInfo uploaded(h.services->uploadedPaths.constFirst());
    EXPECT_EQ(uploaded.absolutePath(), QDir(privateTemp_.path()).absolutePath());
    EXPECT_TRUE(uploaded.fileName().startsWith(QStringLiteral("profile_home42_"))) << uploaded.fileName().toStdString();
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("keep"));
}

TEST_F(ProfileEditTest, LinkingGoogleRunsOnceAndReportsTheOutcome) {
    struct Case {
        const char* name;
        OAuthCallbackResult result;
        bool linked;
        QString message;
    };
    const Case cases[] = {
        {"linked",
         {QStringLiteral("google-token"), std::nullopt, std::nullopt, std::nullopt},
         true,
         QStringLiteral("Account linked successfully")},
        {"not linked",
         {QStringLiteral("google-token"), std::nullopt, std::nullopt, std::nullopt},
         false,
         QStringLiteral("Failed to link account")},
        {"browser error",
         {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("access_denied")},
         false,
         QStringLiteral("access_denied")},
        {"no token", {}, false, QStringLiteral("Authentication failed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness local(profileOptions());
        local.services->oauth = c.result;
        local.services->oauthTakes = 1000ms;
        AuthUser user = makeUser(true);
        local.backend.on(QStringLiteral("GET /auth/user"),
                         Answer::ok(userReply(user, {{"has_google_connected", c.linked}})));
        local.backend.on(QStringLiteral("GET /auth/settings"), Answer::fail(404));
        local.open(QStringLiteral("/settings/profile"));
        local.signIn(user);
        local.router().go(QStringLiteral("/dashboard"));
        local.router().push(QStringLiteral("/settings/profile"));
        local.settle();
        auto* screen = local.page<ProfileEditScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->connectGoogleButton(), nullptr);
        QTest::mouseClick(screen->connectGoogleButton()->button(), Qt::LeftButton);
        local.settle();
        EXPECT_TRUE(screen->isLinking());
        EXPECT_FALSE(screen->connectGoogleButton()->button()->isEnabled());
        QTest::mouseClick(screen->connectGoogleButton()->button(), Qt::LeftButton);
        ASSERT_TRUE(local.waitFor([&] { return !screen->isLinking(); }));
        EXPECT_EQ(local.services->oauthCalls, 1);
        EXPECT_EQ(local.snackText(), c.message);
        EXPECT_EQ(screen->googleConnectedTile() != nullptr, c.linked);
    }
}

// The browser sign-in's token is checked with the backend before anything is stored: only a
// token of the signed-in user becomes the session's; another user's account, a refused
// token or a failed check leave the session, its stored token and its user as they were.
TEST_F(ProfileEditTest, LinkingGoogleAdoptsOnlyATokenOfTheSignedInUser) {
    struct Case {
        const char* name;
        std::function<Answer(const AuthUser&)> checkAnswer;  // GET /auth/user with the new token
        bool adopted;
        std::optional<QString> message;  // none: the failure's own text, whatever it is
    };
    const Case cases[] = {
        {"the signed-in user",
         [](const AuthUser& user) {
             return Answer::ok(userReply(user, {{"has_google_connected", true}}));
         },
         true, QStringLiteral("Account linked successfully")},
        {"another user's Google account",
         [](const AuthUser& user) {
             return Answer::ok(userReply(user, {{"id", 77},
                                                {"name", "Other Person"},
                                                {"email", "other@example.test"},
                                                {"has_google_connected", true}}));
         },
         false, QStringLiteral("Failed to link account")},
        {"a refused token",
         [](const AuthUser&) {
             return Answer::fail(401, Json{{"message", "Unauthenticated."}});
         },
         false, QStringLiteral("Unauthenticated.")},
        {"the check cannot reach the backend", [](const AuthUser&) { return Answer::down(); }, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness local(profileOptions());
        local.services->oauth = {QStringLiteral("google-token"), std::nullopt, std::nullopt, std::nullopt};
        const AuthUser user = makeUser(true);
        local.backend.on(QStringLiteral("GET /auth/user"), [check = c.checkAnswer, user](const SeenRequest& request) {
            if (request.authorization == QStringLiteral("Bearer google-token")) {
                return check(user);
            }
            return Answer::ok(userReply(user));
        });
        local.backend.on(QStringLiteral("GET /auth/settings"), Answer::fail(404));
        local.open(QStringLiteral("/settings/profile"));
        const std::shared_ptr<AuthRepository> repository = local.container().read(authRepositoryProvider);
        runTask(repository->saveToken(QStringLiteral("session-token")));
        runTask(repository->saveUserId(user.id));
        local.signIn(user);
        local.router().go(QStringLiteral("/dashboard"));
        local.router().push(QStringLiteral("/settings/profile"));
        local.settle();
        auto* screen = local.page<ProfileEditScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->connectGoogleButton(), nullptr);
        const AuthState before = local.session();

        QTest::mouseClick(screen->connectGoogleButton()->button(), Qt::LeftButton);
        ASSERT_TRUE(local.waitFor([&] { return !screen->isLinking(); }));
        local.settle();

        const QList<SeenRequest> checks = local.backend.requests(QStringLiteral("GET /auth/user"));
        ASSERT_FALSE(checks.isEmpty());
        EXPECT_EQ(checks.first().authorization, QStringLiteral("Bearer google-token")) << "checked with the new token";
        const std::shared_ptr<SecureStorage> storage = local.credentials;
        const QString expectedToken = c.adopted ? QStringLiteral("google-token") : QStringLiteral("session-token");
        EXPECT_EQ(runTask(storage->read(QStringLiteral("auth_token"))), std::optional<QString>(expectedToken));
        EXPECT_EQ(runTask(storage->read(QStringLiteral("user_id"))), std::optional<QString>(user.id));
        EXPECT_EQ(local.container().read(tokenInvalidationManagerProvider)->cachedToken(),
                  std::optional<QString>(expectedToken));
        if (c.adopted) {
            ASSERT_TRUE(local.session().user);
            EXPECT_EQ(local.session().user->id, user.id);
            EXPECT_TRUE(local.session().user->hasGoogleConnected);
            EXPECT_NE(screen->googleConnectedTile(), nullptr);
        } else {
            EXPECT_EQ(local.session(), before) << "the session is untouched";
            EXPECT_EQ(screen->googleConnectedTile(), nullptr);
        }
        EXPECT_TRUE(local.session().isAuthenticated());
        if (c.message) {
            EXPECT_EQ(local.snackText(), *c.message);
        } else {
            EXPECT_FALSE(local.snackText().isEmpty());
            EXPECT_NE(local.snackText(), QStringLiteral("Account linked successfully"));
        }
    }
}

TEST_F(ProfileEditTest, DeletionRequestThenItsWithdrawal) {
    AuthUser user = makeUser(true);
    auto* screen = open(user);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->requestDeletionButton(), nullptr);
    EXPECT_EQ(screen->deletionNotice(), nullptr);
    h.backend.on(QStringLiteral("POST /auth/request-deletion"),
                 Answer::ok(Json{{"success", true}, {"data", {{"deletion_scheduled_at", "2026-03-02T10:00:00Z"}}}}));
    h.backend.on(QStringLiteral("GET /auth/user"),
                 Answer::ok(userReply(user, {{"deletion_requested_at", "2026-01-31T23:30:00Z"}})));

    // Cancelling the question sends nothing.
    QTest::mouseClick(screen->requestDeletionButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.confirmationOpen(); }));
    h.answerConfirmation(false);
    h.settle(100ms);
    EXPECT_TRUE(h.backend.requests(QStringLiteral("POST /auth/request-deletion")).isEmpty());

    QTest::mouseClick(screen->requestDeletionButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.confirmationOpen(); }));
    h.answerConfirmation(true);
    ASSERT_TRUE(h.waitFor([&] { return screen->deletionNotice() != nullptr; }));
    EXPECT_EQ(screen->requestDeletionButton(), nullptr);
    EXPECT_EQ(screen->deletionNotice()->text(),
              QStringLiteral("Account deletion scheduled for 02/03/2026. Check your email to cancel."));
    EXPECT_EQ(h.snackText(), QStringLiteral("Deletion scheduled. Check your email for the cancel link."));

    h.backend.on(QStringLiteral("POST /auth/cancel-deletion"), Answer::fail(500));
    QTest::mouseClick(screen->cancelDeletionButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.confirmationOpen(); }));
    h.answerConfirmation(true);
    ASSERT_TRUE(h.waitFor([&] { return !screen->isBusy() && !h.snackText().startsWith(QStringLiteral("Deletion")); }));
    EXPECT_FALSE(h.snackText().isEmpty());
    EXPECT_FALSE(h.session().errorMessage);
    EXPECT_NE(screen->deletionNotice(), nullptr);

    h.backend.on(QStringLiteral("POST /auth/cancel-deletion"), Answer::ok(Json{{"success", true}}));
    h.backend.on(QStringLiteral("GET /auth/user"), Answer::ok(userReply(user)));
    QTest::mouseClick(screen->cancelDeletionButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.confirmationOpen(); }));
    h.answerConfirmation(true);
    ASSERT_TRUE(h.waitFor([&] { return screen->requestDeletionButton() != nullptr; }));
    EXPECT_EQ(h.snackText(), QStringLiteral("Account deletion cancelled successfully"));
}

TEST(ProfileDeletionDateTest, ThirtyDaysLaterAsWrittenOnTheTimestamp) {
    EXPECT_EQ(ProfileEditScreen::deletionDate(DateTime::utc(2026, 1, 31, 12)), QStringLiteral("02/03/2026"));
    EXPECT_EQ(ProfileEditScreen::deletionDate(DateTime::utc(2026, 2, 5, 23, 59)), QStringLiteral("07/03/2026"));
    EXPECT_EQ(ProfileEditScreen::deletionDate(DateTime::local(2025, 12, 10)), QStringLiteral("09/01/2026"));
}

TEST(AccountScreenTextsTest, EveryRowHasItsFourForms) {
    EXPECT_EQ(findTextProblems(ProfileTexts::entries()), QStringList());
    EXPECT_EQ(findTextProblems(CompanySetupTexts::entries()), QStringList());
    EXPECT_EQ(findTextProblems(OnboardingTexts::entries()), QStringList());
    EXPECT_EQ(findTextProblems(FirstRunTexts::entries()), QStringList());
    EXPECT_EQ(findTextProblems(SettingsTexts::entries()), QStringList());
    EXPECT_EQ(findTextProblems(CompanyProfileTexts::entries()), QStringList());
    const ProfileTexts italian(AppLocalizations(Locale(QStringLiteral("it"))));
    EXPECT_EQ(
        italian.deletionPendingBanner(QStringLiteral("02/03/2026")),
        QStringLiteral("Eliminazione dell'account programmata per 02/03/2026. Controlli la sua e-mail per annullare."));
    const CompanySetupTexts portuguese(AppLocalizations(Locale(QStringLiteral("pt"), QStringLiteral("BR"))));
    EXPECT_EQ(portuguese.invitedYouToJoin(QStringLiteral("Bo"), QStringLiteral("QZ")),
              QStringLiteral("Bo convidou você para entrar em QZ"));
}

// The profile picture pick of the first-run and profile screens goes through the picker of
// their container, so the picker a test puts there is the one asked.
TEST(AccountScreenServicesTest, ProfilePicturePickGoesThroughTheContainersPicker) {
    class OnePicture final : public ImagePickerPlatform {
    public:
        int picks = 0;
        QCoro::Task<std::optional<PickedImageFile>> pickImage(ImagePickOptions) override {
            ++picks;
            co_return PickedImageFile{QStringLiteral("/p/me.jpg"), QByteArray("me")};
        }
        QCoro::Task<QList<PickedImageFile>> pickMultiImage(ImagePickOptions, int) override { co_return {}; }
    };
    auto platform = std::make_shared<OnePicture>();
    auto picker = std::make_shared<ImagePickerService>(platform);
    ProviderContainer container({.overrides = {
                                     imagePickerServiceProvider.overrideWithValue(picker),
                                     secureStorageProvider.overrideWithValue(
                                         std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>())),
                                 }});
    const auto services = container.read(accountScreenServicesProvider);
    QWidget view;
    EXPECT_EQ(runTask(services->pickProfileImage(&view)), std::optional<QByteArray>("me"));
    EXPECT_EQ(platform->picks, 1);
}

}  // namespace
}  // namespace calvora::screen_testing
