#pragma once

// "/complete-name": the name a signed-in user still owes (after a social sign-in that gave
// none). It cannot be left by going back; "Continue" saves the name and moves on to the
// user type while that is still due, else to the start page.

#include "presentation/features/auth/widgets/auth_view.h"

#include <QCoroTask>

class QLabel;

namespace calvora {

class AuthFormField;
class SaveButtonBar;

class CompleteNameScreen : public AuthView {
    Q_OBJECT
public:
    explicit CompleteNameScreen(QWidget* parent = nullptr);

    QCoro::Task<> submit();
    bool isBusy() const { return busy_; }

    AuthFormField* nameField() const { return name_; }
    SaveButtonBar* continueBar() const { return bar_; }
    AuthPageBar* pageBar() const { return pageBar_; }

protected:
    void attached(ProviderContainer& container) override;
    void sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) override;
    void retranslate() override;
    void restyle(const AppThemeData& theme) override;

private:
    void setBusy(bool busy);

    bool busy_ = false;
    bool prefilled_ = false;
    AuthPageBar* pageBar_ = nullptr;
    QWidget* icon_ = nullptr;
    QLabel* question_ = nullptr;
    QLabel* hint_ = nullptr;
    AuthFormField* name_ = nullptr;
    SaveButtonBar* bar_ = nullptr;
};

}  // namespace calvora
