#pragma once

// The social sign-in buttons of the sign-in and registration pages, one under the other:
// Google always, Apple once the platform says it offers it. A button's label is fixed when
// it is made, so the buttons are made anew for a new language (rebuild()).

#include <QWidget>

#include <QCoroTask>

#include <functional>

namespace calvora {

class ProviderContainer;
class SocialSignInButton;

class SocialSignInColumn : public QWidget {
    Q_OBJECT
public:
    SocialSignInColumn(std::function<void()> signInWithGoogle, std::function<void()> signInWithApple,
                       QWidget* parent = nullptr);

    // Null before the first rebuild().
    SocialSignInButton* googleButton() const { return google_; }
    // Null until the platform said Apple sign-in is there.
    SocialSignInButton* appleButton() const { return apple_; }
    bool isAppleAvailable() const { return appleAvailable_; }

    // Makes the buttons anew in the texts of the moment and the last loading state.
    void rebuild();
    // While the session is loading the buttons show it and take no presses.
    void setLoading(bool loading);
    // Asks the platform (the social sign-in service of `container`) whether it offers Apple
    // sign-in; when it does, the Apple button appears.
    QCoro::Task<> checkAppleAvailability(ProviderContainer& container);

private:
    std::function<void()> signInWithGoogle_;
    std::function<void()> signInWithApple_;
    SocialSignInButton* google_ = nullptr;
    SocialSignInButton* apple_ = nullptr;
    bool appleAvailable_ = false;
    bool loading_ = false;
};

}  // namespace calvora
