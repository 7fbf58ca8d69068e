#pragma once

// The Google or Apple sign-in button of the sign-in screens.
//
//   auto* google = new GoogleSignInButton([this] { signInWithGoogle(); }, loading, l10n.continueWithGoogle());
//   auto* apple = new SocialSignInButton(SocialProvider::apple, l10n.continueWithApple(), [this] { ... });
//
// 48 high, as wide as it may up to 480, centred; the provider's logo (20 box), 12, the
// label. While loading it is disabled. The Google logo is the data file
// "assets/icons/social/google-g.svg"; without it a bold "G" stands in.

#include "presentation/common/overlay/view_kit.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace calvora {

enum class SocialProvider { google, apple };

class SocialSignInButton : public ThemedWidget {
    Q_OBJECT
public:
    SocialSignInButton(SocialProvider provider, const QString& label, std::function<void()> onPressed,
                       bool loading = false, QWidget* parent = nullptr);

    static constexpr const char* kGoogleLogoAsset = "assets/icons/social/google-g.svg";
    static constexpr int kMaxWidth = 480;

    SocialProvider provider() const { return provider_; }
    bool isLoading() const { return loading_; }
    void setLoading(bool loading);
    QPushButton* button() const { return button_; }
    // Whether the Google logo came from its file (false: the "G" stands in).
    bool hasLogoImage() const { return logoImage_; }

    // The Google logo is looked for under the asset root of the parent's container
    // (programAssetRootProvider), by default the data directory beside the program.

protected:
    void restyle(const AppThemeData& theme) override;

private:
    SocialProvider provider_;
    bool loading_;
    std::function<void()> onPressed_;
    QPushButton* button_;
    QWidget* logoBox_;
    QLabel* text_;
    QWidget* logo_ = nullptr;
    bool logoImage_ = false;
};

class GoogleSignInButton : public SocialSignInButton {
    Q_OBJECT
public:
    GoogleSignInButton(std::function<void()> onPressed, bool loading, const QString& label, QWidget* parent = nullptr);
};

}  // namespace calvora
