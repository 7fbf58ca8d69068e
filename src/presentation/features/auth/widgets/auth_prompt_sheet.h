#pragma once

// The sheet that invites a visitor who is not signed in to sign in or create an account
// without leaving the page: a tall sheet with two tabs (the sign-in and the registration
// views in their embedded forms) and a way to go on as a guest.
//
//   BottomSheetRoute* sheet = AuthPromptSheet::show(this, [notifier] { notifier->dismissForLater(); });
//   co_await RouteFinished(sheet);                      // when it closes
//
// The close button only closes it; "Continue as Guest" first starts `dismissForLater`
// (the prompt's own holder records the choice; the sheet does not wait for it). A sign-in
// or registration inside a tab closes the sheet itself and routes on as its view says.

#include "presentation/common/overlay/view_kit.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace calvora {

class BottomSheetRoute;
class LoginScreen;
class RegisterScreen;

class AuthPromptSheet : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr double kInitialHeight = 0.92;
    static constexpr double kMinHeight = 0.55;
    static constexpr double kMaxHeight = 0.98;

    explicit AuthPromptSheet(std::function<void()> dismissForLater = {}, QWidget* parent = nullptr);

    // Opens the sheet over the window of `context`; null without a context.
    static BottomSheetRoute* show(QWidget* context, std::function<void()> dismissForLater = {});

    int currentTab() const;
    void setCurrentTab(int index);

    QTabBar* tabBar() const { return tabs_; }
    LoginScreen* loginView() const { return login_; }
    RegisterScreen* registerView() const { return register_; }
    QToolButton* closeButton() const { return close_; }
    QPushButton* guestButton() const { return guest_; }
    QLabel* titleLabel() const { return title_; }

protected:
    void restyle(const AppThemeData& theme) override;

private:
    void retranslate();
    void closeSheet();

    std::function<void()> dismissForLater_;
    QLabel* title_ = nullptr;
    QToolButton* close_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    LoginScreen* login_ = nullptr;
    RegisterScreen* register_ = nullptr;
    QPushButton* guest_ = nullptr;
};

}  // namespace calvora
