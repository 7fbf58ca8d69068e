#include "presentation/features/auth/screens/oauth_callback_screen.h"

#include "core/async/detach.h"
#include "core/theme/app_spacing.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/states/error_state.h"
#include "session/auth/session_services.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <stdexcept>

namespace calvora {

namespace {

constexpr double kCallbackLoaderSize = 40;
constexpr double kCallbackErrorIconSize = 64;

}  // namespace

OAuthCallbackScreen::OAuthCallbackScreen(OAuthCallbackArguments arguments, QWidget* parent)
    : AuthView(parent), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("oauthCallbackScreen"));
    stack_ = new QStackedLayout(this);

    processingView_ = new QWidget(this);
    auto* column = new QVBoxLayout(processingView_);
    column->addStretch(1);
    column->addWidget(new AppLoader(kCallbackLoaderSize, std::nullopt, processingView_), 0, Qt::AlignHCenter);
    column->addSpacing(int(AppSpacing::lg));
    loadingTitle_ = new QLabel(processingView_);
    loadingTitle_->setAlignment(Qt::AlignCenter);
    column->addWidget(loadingTitle_);
    column->addSpacing(int(AppSpacing::sm));
    loadingHint_ = new QLabel(processingView_);
    loadingHint_->setObjectName(QStringLiteral("completingSignIn"));
    loadingHint_->setAlignment(Qt::AlignCenter);
    column->addWidget(loadingHint_);
    column->addStretch(1);
    stack_->addWidget(processingView_);

    retranslate();
    finishConstruction();
}

void OAuthCallbackScreen::attached(ProviderContainer& container) {
    Q_UNUSED(container);
    if (!started_) {
        started_ = true;
        detach(process(), "sign-in callback");
    }
}

QCoro::Task<> OAuthCallbackScreen::process() {
    if (arguments_.error) {
        fail(*arguments_.error);
        co_return;
    }
    if (!arguments_.token || arguments_.token->isEmpty()) {
        fail(QString::fromLatin1(kNoTokenMessage));
        co_return;
    }
    AuthNotifier* notifier = auth();
    ProviderContainer* found = container();
    if (!notifier || !found) {
        co_return;
    }
    const QString token = *arguments_.token;
    QPointer<OAuthCallbackScreen> self(this);
    try {
        if (arguments_.impersonate) {
            auto starting = notifier->startImpersonation(token, QString());
            const bool started = co_await starting;
            if (!started) {
                // Signing in as the user with nothing to return to would hand whoever held
                // the link that user's session: refuse instead.
                throw std::runtime_error(kNoAdministratorSession);
            }
            if (const auto services = found->read(sessionServicesProvider); services && services->resetUserProviders) {
                services->resetUserProviders();
            }
        } else {
            auto adopting = notifier->completeOAuthLogin(token);
            co_await adopting;
        }
        if (!self) {
            co_return;
        }
        const std::optional<QString>& redirect = arguments_.redirect;
        if (redirect && redirect->startsWith(QLatin1Char('/'))) {
            go(*redirect);
        } else {
            go(postSignInRoute(session()));
        }
    } catch (...) {
        if (self) {
            fail(QString::fromLatin1(kFailurePrefix) + AuthNotifier::failureText(std::current_exception()));
        }
    }
}

void OAuthCallbackScreen::fail(const QString& message) {
    processing_ = false;
    failure_ = message;
    if (errorView_) {
        stack_->removeWidget(errorView_);
        errorView_->deleteLater();
    }
    errorView_ = new ErrorState({.message = message.isEmpty() ? texts().unknownError() : message,
                                 .onRetry = [this] { go(QStringLiteral("/auth/login")); },
                                 .iconSize = kCallbackErrorIconSize},
                                this);
    errorView_->setObjectName(QStringLiteral("callbackError"));
    stack_->addWidget(errorView_);
    stack_->setCurrentWidget(errorView_);
}

void OAuthCallbackScreen::retranslate() {
    loadingTitle_->setText(l10n().loading());
    loadingHint_->setText(texts().completingSignIn());
}

void OAuthCallbackScreen::restyle(const AppThemeData& theme) {
    styleText(loadingTitle_, theme, TextRole::titleMedium);
    styleText(loadingHint_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
}

}  // namespace calvora
