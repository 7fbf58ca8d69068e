#include "presentation/features/auth/widgets/social_sign_in_column.h"

#include "core/services/service_providers.h"
#include "core/state/providers.h"
#include "core/theme/app_spacing.h"
#include "l10n/app_localizations.h"
#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/features/auth/auth_texts.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace calvora {

SocialSignInColumn::SocialSignInColumn(std::function<void()> signInWithGoogle, std::function<void()> signInWithApple,
                                       QWidget* parent)
    : QWidget(parent), signInWithGoogle_(std::move(signInWithGoogle)), signInWithApple_(std::move(signInWithApple)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacing::md));
}

void SocialSignInColumn::rebuild() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    const AuthTexts words(AppLocalizations::of(this));
    delete google_;
    delete apple_;
    apple_ = nullptr;
    google_ = new GoogleSignInButton([this] { signInWithGoogle_(); }, loading_, words.continueWithGoogle(), this);
    google_->setObjectName(QStringLiteral("google"));
    column->addWidget(google_);
    if (appleAvailable_) {
        apple_ = new SocialSignInButton(
            SocialProvider::apple, words.continueWithApple(), [this] { signInWithApple_(); }, loading_, this);
        apple_->setObjectName(QStringLiteral("apple"));
        column->addWidget(apple_);
    }
}

void SocialSignInColumn::setLoading(bool loading) {
    loading_ = loading;
    if (google_) {
        google_->setLoading(loading);
    }
    if (apple_) {
        apple_->setLoading(loading);
    }
}

QCoro::Task<> SocialSignInColumn::checkAppleAvailability(ProviderContainer& container) {
    const std::shared_ptr<SocialAuthService> service = container.read(socialAuthServiceProvider);
    QPointer<SocialSignInColumn> self(this);
    auto asking = service->isAppleSignInAvailable();
    const bool available = co_await asking;
    if (!self || !available || appleAvailable_) {
        co_return;
    }
    appleAvailable_ = true;
    rebuild();
}

}  // namespace calvora
