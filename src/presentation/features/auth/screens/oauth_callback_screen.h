#pragma once

// Finishes a sign-in that happened outside the program: a link of the program's own
// scheme ("/auth/callback", "/auth/social-callback") carried a session token or an error.
// The route table checks the link first (presentation/common/routing/
// oauth_callback_link.h): this screen never sees the raw link, only the arguments of a
// link that answers a sign-in this program started, so a link some page hands to the
// program cannot sign it into an account of that page's choosing.
//
// The screen adopts the token through the session, then opens the link's in-app
// "redirect" (a path starting with "/") or the start page. An impersonation (only ever
// asked for by a link an administrator started here) switches to the user while keeping
// the administrator's session to return to; it never signs in as that user without the
// administrator's session. A failure shows the shared error view, whose action leads to
// the sign-in page.

#include "presentation/common/routing/oauth_callback_link.h"
#include "presentation/features/auth/widgets/auth_view.h"

#include <QCoroTask>

#include <optional>

class QLabel;
class QStackedLayout;

namespace calvora {

class ErrorState;

class OAuthCallbackScreen : public AuthView {
    Q_OBJECT
public:
    static constexpr auto kNoTokenMessage = "No authentication token received";
    static constexpr auto kFailurePrefix = "Failed to complete login: ";
    static constexpr auto kNoAdministratorSession =
        "an impersonation needs the administrator's own session on this device.";

    explicit OAuthCallbackScreen(OAuthCallbackArguments arguments, QWidget* parent = nullptr);

    const OAuthCallbackArguments& arguments() const { return arguments_; }
    bool isProcessing() const { return processing_; }
    // The failure shown, or none.
    const std::optional<QString>& failureMessage() const { return failure_; }
    ErrorState* errorView() const { return errorView_; }

protected:
    void attached(ProviderContainer& container) override;
    void retranslate() override;
    void restyle(const AppThemeData& theme) override;

private:
    QCoro::Task<> process();
    void fail(const QString& message);

    OAuthCallbackArguments arguments_;
    bool started_ = false;
    bool processing_ = true;
    std::optional<QString> failure_;
    QStackedLayout* stack_ = nullptr;
    QWidget* processingView_ = nullptr;
    QLabel* loadingTitle_ = nullptr;
    QLabel* loadingHint_ = nullptr;
    ErrorState* errorView_ = nullptr;
};

}  // namespace calvora
