#pragma once

// The view for content that is not there: an empty list or an unmet precondition, with up
// to two actions. Screens never build their own.
//
//   auto* empty = new EmptyState({.icon = AppIcon::inventory2Outlined,
//                                 .title = l10n.noPieces(),
//                                 .message = l10n.startByAddingPiece(),
//                                 .actionLabel = l10n.addPiece(),
//                                 .onAction = [this] { addPiece(); }});
//   auto* routed = new EmptyState({..., .actionLabel = l10n.add(), .actionRoute = "/clients/new"});
//
// The primary button shows only with a label and an action (onAction, else actionRoute,
// which is pushed on the router of the page); the text button only with both its label and
// its action. Presets: pieces, notifications, messages, marketplace, favorites, search.
// Presets that take no catalogue read the texts where they are shown and follow a change
// of language.

#include "l10n/app_localizations.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace calvora {

struct EmptyStateOptions {
    AppIcon icon = AppIcon::infoOutline;
    QString title;
    std::optional<QString> message{};
    std::optional<QString> actionLabel{};
    AppIcon actionIcon = AppIcon::add;
    std::function<void()> onAction{};
    // Pushed (not gone to) on the page's router when pressed and there is no onAction.
    std::optional<QString> actionRoute{};
    std::optional<QString> secondaryActionLabel{};
    std::function<void()> onSecondaryAction{};
    double iconSize = 64;
    // None: the theme's on-surface-variant colour.
    std::optional<QColor> iconColor{};
};

class EmptyState : public ThemedWidget {
    Q_OBJECT
public:
    using OptionsResolver = std::function<EmptyStateOptions(const AppLocalizations&)>;

    explicit EmptyState(EmptyStateOptions options, QWidget* parent = nullptr);
    // Options resolved from the catalogue where the view is shown, again on a change of
    // language.
    explicit EmptyState(OptionsResolver resolver, QWidget* parent = nullptr);

    // An empty piece catalogue, with the "add piece" action.
    static EmptyState* pieces(const AppLocalizations& l10n, std::function<void()> onAdd, QWidget* parent = nullptr);
    static EmptyState* notifications(QWidget* parent = nullptr);
    static EmptyState* messages(QWidget* parent = nullptr);
    // The supplies marketplace: storefront icon, "No pieces available yet" and the two-line
    // coming-soon text unless others are given.
    static EmptyState* marketplace(const AppLocalizations& l10n, std::optional<AppIcon> icon = std::nullopt,
                                   std::optional<QString> title = std::nullopt,
                                   std::optional<QString> message = std::nullopt, QWidget* parent = nullptr);
    static EmptyState* favorites(std::function<void()> onExplore, QWidget* parent = nullptr);
    static EmptyState* search(QWidget* parent = nullptr);

    const EmptyStateOptions& options() const { return options_; }
    void setOptions(EmptyStateOptions options);

    IconView* iconView() const { return icon_; }
    QLabel* titleLabel() const { return title_; }
    // Null when not shown.
    QLabel* messageLabel() const { return message_; }
    QPushButton* actionButton() const { return action_; }
    QPushButton* secondaryButton() const { return secondary_; }

    // The widest the message grows before it wraps.
    static constexpr int kMessageMaxWidth = 480;

protected:
    void restyle(const AppThemeData& theme) override;
    // Resolves the options again from the catalogue (views built from a resolver).
    void refreshOptions();

private:
    void rebuild();
    void applyStyle(const AppThemeData& theme);
    void runAction();

    EmptyStateOptions options_;
    OptionsResolver resolver_;
    bool resolved_ = false;
    QVBoxLayout* column_ = nullptr;
    IconView* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* secondary_ = nullptr;
};

}  // namespace calvora
