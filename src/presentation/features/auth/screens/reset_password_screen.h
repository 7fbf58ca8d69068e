#pragma once

// "/reset-password/:token": sets a new password with the token the backend mailed. The
// address is locked when the link carried it; the new password is asked twice. After the
// backend took it the page says so and leads back to sign-in; it never signs the user in.

#include "presentation/features/auth/widgets/auth_view.h"

#include <QCoroTask>

#include <optional>

class QLabel;
class QStackedLayout;

namespace calvora {

class AuthFormField;

class ResetPasswordScreen : public AuthView {
    Q_OBJECT
public:
    ResetPasswordScreen(QString token, std::optional<QString> email, QWidget* parent = nullptr);

    QCoro::Task<> submit();

    const QString& token() const { return token_; }
    bool isBusy() const { return busy_; }
    bool isDone() const { return done_; }

    AuthFormField* emailField() const { return email_; }
    AuthFormField* passwordField() const { return password_; }
    AuthFormField* confirmationField() const { return confirmation_; }
    AuthBusyButton* resetButton() const { return resetButton_; }
    // Part of the form page: the done page has no bar.
    AuthPageBar* pageBar() const { return bar_; }
    QPushButton* backToLoginButton() const { return backToLogin_; }

protected:
    void retranslate() override;
    void restyle(const AppThemeData& theme) override;

private:
    void build();
    void showDone();

    QString token_;
    std::optional<QString> linkEmail_;
    bool busy_ = false;
    bool done_ = false;
    QStackedLayout* stack_ = nullptr;
    QWidget* formPage_ = nullptr;
    QWidget* donePage_ = nullptr;
    AuthPageBar* bar_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    AuthFormField* email_ = nullptr;
    AuthFormField* password_ = nullptr;
    AuthFormField* confirmation_ = nullptr;
    AuthBusyButton* resetButton_ = nullptr;
    QWidget* doneIcon_ = nullptr;
    QLabel* doneTitle_ = nullptr;
    QLabel* doneMessage_ = nullptr;
    QPushButton* backToLogin_ = nullptr;
};

}  // namespace calvora
