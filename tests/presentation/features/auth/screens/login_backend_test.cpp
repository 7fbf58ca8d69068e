// The sign-in page against the real local backend program, through the real backend
// client found by CALVORA_API_BASE_URL: the demo owner types the credentials and is signed
// in; a wrong password shows the backend's refusal and signs nobody in.

#include "auth_screen_test_support.h"

#include "presentation/features/auth/screens/login_screen.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace calvora::auth_screens_testing {
namespace {

constexpr auto kDemoEmail = "owner@demo-countertops.test";
constexpr auto kDemoPassword = "slab-and-seam-2026";

class LoginBackendTest : public AuthScreenTest {
protected:
    void SetUp() override {
        const QString program =
            QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("bin/calvora-local-backend"));
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << "not built: " << program.toStdString();
        ASSERT_TRUE(directory.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CALVORA_DEMO_EMAIL"), QString::fromLatin1(kDemoEmail));
        environment.insert(QStringLiteral("CALVORA_DEMO_PASSWORD"), QString::fromLatin1(kDemoPassword));
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                                directory.filePath(QStringLiteral("backend.db")), QStringLiteral("--seed-demo")});
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/api/v1)"));
        QString output;
        QString baseUrl;
        ASSERT_TRUE(runUntil(
            [&] {
                output += QString::fromUtf8(process.readAllStandardOutput());
                const auto match = listening.match(output);
                if (match.hasMatch()) {
                    baseUrl = match.captured(1);
                }
                return !baseUrl.isEmpty() || process.state() == QProcess::NotRunning;
            },
            {.timeLimit = Milliseconds(10000)}));
        ASSERT_FALSE(baseUrl.isEmpty()) << output.toStdString() << process.readAllStandardError().toStdString();
        previousBaseUrl = qgetenv("CALVORA_API_BASE_URL");
        qputenv("CALVORA_API_BASE_URL", baseUrl.toUtf8());
        useRealBackend = true;
        AuthScreenTest::SetUp();
    }
    void TearDown() override {
        AuthScreenTest::TearDown();
        if (previousBaseUrl.isEmpty()) {
            qunsetenv("CALVORA_API_BASE_URL");
        } else {
            qputenv("CALVORA_API_BASE_URL", previousBaseUrl);
        }
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000)) {
                process.kill();
                process.waitForFinished(2000);
            }
        }
    }
    LoginScreen* typeCredentials(const QString& email, const QString& password) {
        LoginScreen* screen = open<LoginScreen>(QStringLiteral("/auth/login"));
        if (screen) {
            QTest::keyClicks(screen->emailField()->edit(), email);
            QTest::keyClicks(screen->passwordField()->edit(), password);
        }
        return screen;
    }

    QTemporaryDir directory;
    QProcess process;
    QByteArray previousBaseUrl;
};

TEST_F(LoginBackendTest, TheDemoOwnerSignsInWithTheTypedCredentials) {
    LoginScreen* screen = typeCredentials(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword));
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return session().status == AuthStatus::authenticated; }, 10000))
        << snackText().toStdString();
    const AuthState signedIn = session();
    ASSERT_TRUE(signedIn.user);
    EXPECT_EQ(signedIn.user->email, QString::fromLatin1(kDemoEmail));
    ASSERT_TRUE(signedIn.company());
    EXPECT_EQ(signedIn.company()->name, QStringLiteral("Demo Countertops"));
    EXPECT_TRUE(waitFor([this] { return location() == QStringLiteral("/dashboard"); }));
    EXPECT_TRUE(snackText().isEmpty());
}

TEST_F(LoginBackendTest, AWrongPasswordShowsTheBackendsRefusal) {
    LoginScreen* screen = typeCredentials(QString::fromLatin1(kDemoEmail), QStringLiteral("not-the-password"));
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }, 10000));
    EXPECT_EQ(snackText(), QStringLiteral("Invalid email or password."));
    EXPECT_EQ(snackKind(), SnackBarKind::error);
    EXPECT_NE(session().status, AuthStatus::authenticated);
    EXPECT_FALSE(session().errorMessage) << "shown once and cleared";
    EXPECT_EQ(location(), QStringLiteral("/auth/login"));
    EXPECT_TRUE(screen->signInButton()->isEnabled());
}

}  // namespace
}  // namespace calvora::auth_screens_testing
