#pragma once

// The program's inline notice: a tinted box (or card) with an icon, an optional title, the
// message, an optional action and, with a dismissal key, a close button whose effect is
// remembered on the device for good.
//
//   new InfoBanner({.message = l10n.onlinePaymentsNotConfigured(), .type = InfoBannerType::warning,
//                   .action = makeButton(ButtonKind::outlined, l10n.setUpOnlinePayments())});
//   new InfoBanner({.message = tip, .dismissalKey = QStringLiteral("drawing_tip")});
//
// A keyed banner reads "info_banner_dismissed_<key>" from the preference store of the
// container it sits under (preferenceStoreProvider) and shows only once that read succeeded.

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QMargins>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;
class QBoxLayout;

namespace calvora {

class PreferenceStore;

enum class InfoBannerType { info, warning, error, success, neutral };

// "InfoBannerType.info" and so on.
QString toString(InfoBannerType type);

struct InfoBannerOptions {
    QString message;
    std::optional<QString> title{};
    // None: the type's default icon.
    std::optional<AppIcon> icon{};
    InfoBannerType type = InfoBannerType::info;
    bool asCard = false;
    QMargins padding{12, 12, 12, 12};
    // A button the banner shows and owns; its action is the caller's.
    QWidget* action = nullptr;
    std::optional<QString> dismissalKey{};
};

// The colours of a banner type under a theme.
struct InfoBannerColors {
    QColor base;
    QColor fill;
    QColor border;
    QColor icon;
    QColor title;
    QColor message;

    static InfoBannerColors of(InfoBannerType type, const AppThemeData& theme);
};

class InfoBanner : public ThemedWidget {
    Q_OBJECT
public:
    explicit InfoBanner(InfoBannerOptions options, QWidget* parent = nullptr);

    static constexpr const char* kDismissedKeyPrefix = "info_banner_dismissed_";
    // Below this window width the action goes under the text.
    static constexpr int kWideWidth = 480;

    static AppIcon defaultIcon(InfoBannerType type);

    const InfoBannerOptions& options() const { return options_; }
    bool isLoaded() const { return loaded_; }
    bool isDismissed() const { return dismissed_; }
    // Whether the banner shows anything (a keyed banner: loaded and not dismissed).
    bool isShown() const { return !options_.dismissalKey || (loaded_ && !dismissed_); }
    // Whether the action stands under the text (narrow window) rather than beside it.
    bool actionBelowText() const { return actionBelow_; }

    IconView* iconView() const { return icon_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    QToolButton* closeButton() const { return close_; }
    QWidget* actionWidget() const { return options_.action; }
    InfoBannerColors colors() const { return colors_; }

    // Hides the banner and remembers that on the device.
    void dismiss();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void load();
    void arrangeAction();
    void applyVisibility();

    InfoBannerOptions options_;
    // The store the dismissal was read from and is written to (keyed banners).
    std::shared_ptr<PreferenceStore> store_;
    bool loaded_ = false;
    bool dismissed_ = false;
    bool actionBelow_ = false;
    InfoBannerColors colors_;
    QRectF frameRect_;
    double radius_ = 8;
    QWidget* body_ = nullptr;
    IconView* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* message_ = nullptr;
    QToolButton* close_ = nullptr;
    QBoxLayout* contentBox_ = nullptr;
    QWidget* textBlock_ = nullptr;
};

}  // namespace calvora
