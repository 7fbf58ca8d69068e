// The sign-in page as drawn, in the light and the dark theme: the page follows the
// theme's colours and the filled sign-in button stands out in the primary colour. With
// CALVORA_SCREENSHOT_DIR set the pictures are kept there (login-light.png, login-dark.png).

#include "auth_screen_test_support.h"

#include "core/theme/theme_application.h"
#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/features/auth/screens/login_screen.h"
#include "presentation/features/auth/widgets/auth_form_field.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace calvora::auth_screens_testing {
namespace {

class LoginScreenLookTest : public AuthScreenTest {
protected:
    QImage picture(const AppThemeData& theme, const QString& name) {
        applyTheme(window.get(), theme);
        window->resize(1000, 900);
        settle(50);
        const QImage image = window->grab().toImage();
        const QString directory = qEnvironmentVariable("CALVORA_SCREENSHOT_DIR");
        if (!directory.isEmpty()) {
            QDir().mkpath(directory);
            image.save(QDir(directory).filePath(name));
        }
        return image;
    }
    static QColor pixelAt(const QImage& image, const QWidget* widget, const QWidget* window) {
        const QPoint centre = widget->mapTo(window, widget->rect().center());
        return image.pixelColor(centre * image.devicePixelRatio());
    }
    static int distance(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
};

TEST_F(LoginScreenLookTest, FollowsTheLightAndTheDarkTheme) {
    LoginScreen* screen = open<LoginScreen>(QStringLiteral("/auth/login"));
    ASSERT_TRUE(screen);
    for (const AppThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.isDark() ? "dark" : "light");
        const QImage image =
            picture(theme, theme.isDark() ? QStringLiteral("login-dark.png") : QStringLiteral("login-light.png"));
        ASSERT_FALSE(image.isNull());
        const QColor button = pixelAt(image, screen->signInButton(), window.get());
        const QColor page = image.pixelColor(QPoint(4, 4) * image.devicePixelRatio());
        // The button's middle is blank (the label sits there only while idle, so look at
        // its left part), filled with the primary colour.
        const QPoint left =
            screen->signInButton()->mapTo(window.get(), QPoint(6, screen->signInButton()->height() / 2));
        EXPECT_LT(distance(image.pixelColor(left * image.devicePixelRatio()), theme.colorScheme.primary), 40);
        EXPECT_GT(distance(button, page), 60);
        // Dark pages are dark and light pages light.
        EXPECT_EQ(page.lightness() < 128, theme.isDark());
        EXPECT_EQ(screen->emailField()->edit()->palette().color(QPalette::Text).lightness() > 128, theme.isDark());
        EXPECT_TRUE(screen->googleButton()->isVisible());
        EXPECT_EQ(screen->appleButton(), nullptr);
    }

    // The session-ended notice and a field message, in the error colour of the theme.
    auth().setState(AuthState::signedOut().copyWith({.logoutReason = LogoutReason::sessionReplaced}));
    screen->signInButton()->click();
    settle();
    const AppThemeData dark = AppTheme::darkTheme();
    const QImage image = picture(dark, QStringLiteral("login-notice-dark.png"));
    ASSERT_TRUE(screen->sessionNotice()->isVisible());
    ASSERT_TRUE(screen->emailField()->errorText());
    const QPoint noticeTop =
        screen->sessionNotice()->mapTo(window.get(), QPoint(screen->sessionNotice()->width() / 2, 1));
    EXPECT_LT(distance(image.pixelColor(noticeTop * image.devicePixelRatio()), dark.colorScheme.error), 200)
        << "the notice's edge is tinted with the error colour";
}

}  // namespace
}  // namespace calvora::auth_screens_testing
