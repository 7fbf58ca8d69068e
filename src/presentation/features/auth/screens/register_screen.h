#pragma once

// A new account: Google through the system browser, Apple where the platform has it (not
// on this desktop), or the form with name, e-mail, password, user type and the terms.
//
// "/register" shows it as a page (its user type preset by the query "utm_campaign");
// the sign-in prompt sheet shows it embedded (no page bar, logo or sign-in link; success
// closes the sheet). After a registration a fabricator goes on to the company set-up, any
// other user to the start page (or, embedded, stays where they were).
//
// The form is checked only when it is sent and when the session reports field messages;
// a field shows the backend's message first, until the user edits it or sends again.

#include "core/constants/app_enums.h"
#include "presentation/features/auth/widgets/auth_view.h"
#include "presentation/features/auth/widgets/social_sign_in_column.h"

#include <QList>

#include <QCoroTask>

#include <optional>

class QCheckBox;
class QLabel;

namespace calvora {

class AuthFormField;
class SocialSignInButton;
class UserTypeCard;

class RegisterScreen : public AuthView {
    Q_OBJECT
public:
    explicit RegisterScreen(bool embedded = false, std::optional<UserType> initialUserType = std::nullopt,
                            QWidget* parent = nullptr);

    // "fabricator-invite" presets the fabricator; any other campaign (or none) nothing.
    static std::optional<UserType> userTypeForCampaign(const std::optional<QString>& campaign);

    bool isEmbedded() const { return embedded_; }
    std::optional<UserType> selectedUserType() const { return selected_; }
    void selectUserType(UserType type);
    bool userTypeCardsShown() const { return cardsShown_; }

    QCoro::Task<> submit();
    QCoro::Task<> signInWithGoogle();
    QCoro::Task<> signInWithApple();

    AuthFormField* nameField() const { return name_; }
    AuthFormField* emailField() const { return email_; }
    AuthFormField* passwordField() const { return password_; }
    QCheckBox* termsBox() const { return terms_; }
    QLabel* termsLabel() const { return termsText_; }
    AuthBusyButton* createButton() const { return createButton_; }
    QPushButton* showCardsButton() const { return showCards_; }
    const QList<UserTypeCard*>& userTypeCards() const { return cards_; }
    SocialSignInButton* googleButton() const { return social_->googleButton(); }
    SocialSignInButton* appleButton() const { return social_->appleButton(); }
    // Null when embedded.
    AuthPageBar* pageBar() const { return bar_; }
    QPushButton* signInButton() const { return signIn_; }

protected:
    void attached(ProviderContainer& container) override;
    void sessionUpdated(const AuthState& session) override;
    void sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) override;
    void retranslate() override;
    void restyle(const AppThemeData& theme) override;

private:
    void build();
    void showCards();
    void routeAfterRegistration(UserType type);
    void routeAfterSocialStep(SocialAuthStep step);
    void openLegal(const QString& page);
    bool busy();

    bool embedded_;
    std::optional<UserType> selected_;
    bool cardsShown_;
    AuthPageBar* bar_ = nullptr;
    QWidget* logo_ = nullptr;
    QLabel* title_ = nullptr;
    SocialSignInColumn* social_ = nullptr;
    QLabel* autoCreate_ = nullptr;
    AuthDividerRow* divider_ = nullptr;
    QWidget* cardsBox_ = nullptr;
    QLabel* iAmA_ = nullptr;
    QList<UserTypeCard*> cards_;
    QPushButton* showCards_ = nullptr;
    AuthFormField* name_ = nullptr;
    AuthFormField* email_ = nullptr;
    AuthFormField* password_ = nullptr;
    QCheckBox* terms_ = nullptr;
    QLabel* termsText_ = nullptr;
    AuthBusyButton* createButton_ = nullptr;
    QLabel* hasAccount_ = nullptr;
    QPushButton* signIn_ = nullptr;
};

}  // namespace calvora
