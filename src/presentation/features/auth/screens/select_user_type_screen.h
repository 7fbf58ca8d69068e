#pragma once

// "/user-type": the user type a signed-in user still owes (fabricator, professional or
// homeowner), or skipping it. Continue saves the type and goes to the company set-up for
// a fabricator, else to the start page; Skip goes to the start page. Busy while the
// session is loading.

#include "core/constants/app_enums.h"
#include "presentation/features/auth/widgets/auth_view.h"

#include <QList>

#include <QCoroTask>

class QLabel;

namespace calvora {

class UserTypeCard;

class SelectUserTypeScreen : public AuthView {
    Q_OBJECT
public:
    explicit SelectUserTypeScreen(QWidget* parent = nullptr);

    UserType selectedUserType() const { return selected_; }
    void selectUserType(UserType type);

    QCoro::Task<> continueWithSelection();
    QCoro::Task<> skip();

    const QList<UserTypeCard*>& cards() const { return cards_; }
    AuthBusyButton* continueButton() const { return continue_; }
    QPushButton* skipButton() const { return skip_; }
    AuthPageBar* pageBar() const { return bar_; }

protected:
    void sessionUpdated(const AuthState& session) override;
    void sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) override;
    void retranslate() override;
    void restyle(const AppThemeData& theme) override;

private:
    UserType selected_ = UserType::fabricator;
    AuthPageBar* bar_ = nullptr;
    QPushButton* skip_ = nullptr;
    QLabel* heading_ = nullptr;
    QList<UserTypeCard*> cards_;
    AuthBusyButton* continue_ = nullptr;
    QLabel* laterHint_ = nullptr;
};

}  // namespace calvora
