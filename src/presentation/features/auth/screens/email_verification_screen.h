#pragma once

// "/email-verification": asks the signed-in user to confirm the address by the mailed
// link. It shows the address, lets the user send the mail again at most once a minute,
// asks the backend every 5 s until the address is confirmed, and then moves on to the
// start page. Timers come from the state container's timer source (fake in tests) and
// stop with the screen.

#include "core/async/timer_source.h"
#include "presentation/features/auth/widgets/auth_view.h"

#include <QCoroTask>

#include <optional>

class QLabel;
class QStackedLayout;

namespace calvora {

class IconView;

class EmailVerificationScreen : public AuthView {
    Q_OBJECT
public:
    static constexpr Milliseconds kPollInterval{5000};
    static constexpr Milliseconds kCooldownTick{1000};
    static constexpr int kCooldownSeconds = 60;

    explicit EmailVerificationScreen(QWidget* parent = nullptr);
    ~EmailVerificationScreen() override;

    // The status check (on first showing and on "I verified my email").
    QCoro::Task<> checkStatus();
    // Sends the mail again; nothing while the cooldown runs or a sending is under way.
    QCoro::Task<> resend();

    bool isLoading() const { return loading_; }
    bool isResending() const { return resending_; }
    bool isVerified() const { return verified_; }
    int cooldown() const { return cooldown_; }
    bool isPolling() const { return poll_.isActive(); }
    const std::optional<QString>& errorText() const { return error_; }

    AuthPageBar* pageBar() const { return bar_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* descriptionLabel() const { return description_; }
    QLabel* errorLabel() const { return errorText_; }
    AuthBusyButton* resendButton() const { return resendButton_; }
    QPushButton* checkButton() const { return checkButton_; }
    QPushButton* continueButton() const { return continueButton_; }

protected:
    void attached(ProviderContainer& container) override;
    void retranslate() override;
    void restyle(const AppThemeData& theme) override;

private:
    void build();
    void refresh();
    void startPolling();
    void pollTick();
    QCoro::Task<> pollOnce();
    void startCooldown();
    void cooldownTick();
    void leave();
    TimerSource& timers();

    bool started_ = false;
    bool loading_ = true;
    bool resending_ = false;
    bool verified_ = false;
    QString email_;
    std::optional<QString> error_;
    int cooldown_ = 0;
    TimerHandle poll_;
    TimerHandle cooldownTimer_;

    AuthPageBar* bar_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QWidget* loadingView_ = nullptr;
    QWidget* contentView_ = nullptr;
    QWidget* disc_ = nullptr;
    IconView* discIcon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
    QWidget* errorBox_ = nullptr;
    QLabel* errorText_ = nullptr;
    AuthBusyButton* resendButton_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QLabel* spamHint_ = nullptr;
    QPushButton* continueButton_ = nullptr;
};

}  // namespace calvora
