#pragma once

// Sign-in: with e-mail and password, with Google through the system browser (the answer
// comes back to a loopback listener of SocialAuthService), or with Apple where the
// platform offers it (never on this desktop: the button stays hidden). It also opens the
// password recovery dialog, links to registration and shows the "Session ended" notice
// while the last session ended because the backend refused its token.
//
// The route "/auth/login" shows it as a page; the sign-in prompt sheet shows it embedded
// (no logo, no registration link, no version line; a sign-in closes the sheet).
//
// All session work goes through authProvider: the view is busy while the session is
// loading, shows a failure of the session once as an error message and clears it, and
// shows the backend's field messages under the fields until the user edits them or sends
// the form again.

#include "session/auth/auth_provider.h"
#include "presentation/features/auth/widgets/auth_view.h"
#include "presentation/features/auth/widgets/social_sign_in_column.h"

#include <QPointer>

#include <QCoroTask>

class QLabel;
class QPushButton;

namespace calvora {

class AuthFormField;
class GlassAlert;
class SocialSignInButton;
class DialogRoute;

class LoginScreen : public AuthView {
    Q_OBJECT
public:
    explicit LoginScreen(bool embedded = false, QWidget* parent = nullptr);

    bool isEmbedded() const { return embedded_; }

    // The e-mail and password sign-in (the button and the password field's Return).
    QCoro::Task<> signIn();
    // Google through the browser.
    QCoro::Task<> signInWithGoogle();
    // Apple through the platform's component.
    QCoro::Task<> signInWithApple();
    // Opens the recovery dialog; it is returned for whoever wants to drive it.
    DialogRoute* showForgotPasswordDialog();

    AuthFormField* emailField() const { return email_; }
    AuthFormField* passwordField() const { return password_; }
    AuthBusyButton* signInButton() const { return signInButton_; }
    QPushButton* forgotPasswordButton() const { return forgotButton_; }
    SocialSignInButton* googleButton() const { return social_->googleButton(); }
    // Null until the platform said Apple sign-in is there.
    SocialSignInButton* appleButton() const { return social_->appleButton(); }
    // The "Session ended" notice (hidden unless the session was replaced).
    GlassAlert* sessionNotice() const { return notice_; }
    // Null when embedded.
    QPushButton* signUpButton() const { return signUpButton_; }
    QLabel* versionLabel() const { return version_; }

protected:
    void attached(ProviderContainer& container) override;
    void sessionUpdated(const AuthState& session) override;
    void sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) override;
    void retranslate() override;
    void restyle(const AppThemeData& theme) override;

private:
    void build();
    void routeAfterAuth(SocialAuthStep step);
    void showFieldErrors(const QMap<QString, QString>& fieldErrors);
    bool busy();

    bool embedded_;
    QWidget* logo_ = nullptr;
    GlassAlert* notice_ = nullptr;
    QLabel* noticeTitle_ = nullptr;
    QLabel* noticeMessage_ = nullptr;
    QWidget* noticeIcon_ = nullptr;
    AuthFormField* email_ = nullptr;
    AuthFormField* password_ = nullptr;
    QPushButton* forgotButton_ = nullptr;
    AuthBusyButton* signInButton_ = nullptr;
    AuthDividerRow* divider_ = nullptr;
    SocialSignInColumn* social_ = nullptr;
    QLabel* autoCreate_ = nullptr;
    QLabel* noAccount_ = nullptr;
    QPushButton* signUpButton_ = nullptr;
    QLabel* version_ = nullptr;
};

}  // namespace calvora
