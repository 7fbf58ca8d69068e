#include "presentation/common/states/empty_state.h"

#include "core/router/router.h"
#include "l10n/localization_scope.h"
#include "presentation/common/overlay/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calvora {

EmptyState::EmptyState(EmptyStateOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(32, 32, 32, 32);
    column_->setSpacing(0);
    column_->setAlignment(Qt::AlignCenter);
    rebuild();
}

EmptyState::EmptyState(OptionsResolver resolver, QWidget* parent)
    : ThemedWidget(parent), resolver_(std::move(resolver)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(32, 32, 32, 32);
    column_->setSpacing(0);
    column_->setAlignment(Qt::AlignCenter);
    if (auto* scope = LocalizationScope::instance()) {
        connect(scope, &LocalizationScope::changed, this, [this] { refreshOptions(); });
    }
    // The texts come from where the view stands, so they are read when it is first styled.
    rebuild();
}

void EmptyState::refreshOptions() {
    if (!resolver_ || !LocalizationScope::instance())
        return;
    resolved_ = true;
    options_ = resolver_(AppLocalizations::of(this));
    rebuild();
}

void EmptyState::setOptions(EmptyStateOptions options) {
    resolver_ = {};
    options_ = std::move(options);
    rebuild();
}

void EmptyState::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* nested = inner->takeAt(0)) {
                if (QWidget* w = nested->widget())
                    w->deleteLater();
                delete nested;
            }
        }
        delete item;
    }
    icon_ = nullptr;
    title_ = message_ = nullptr;
    action_ = secondary_ = nullptr;

    const ThemeRef theme = themeOf(this);
    icon_ =
        new IconView(options_.icon, options_.iconSize, options_.iconColor.value_or(onSurfaceVariantOf(*theme)), this);
    column_->addWidget(icon_, 0, Qt::AlignHCenter);

    column_->addSpacing(16);
    title_ = new QLabel(options_.title, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignHCenter);
    title_->setWordWrap(true);
    column_->addWidget(title_);

    if (options_.message) {
        column_->addSpacing(8);
        message_ = new QLabel(*options_.message, this);
        message_->setTextFormat(Qt::PlainText);
        message_->setAlignment(Qt::AlignHCenter);
        message_->setWordWrap(true);
        message_->setMaximumWidth(kMessageMaxWidth);
        // As wide as it may up to the limit, centred.
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(message_, 1000);
        row->addStretch(1);
        column_->addLayout(row);
    }

    if (options_.actionLabel && (options_.onAction || options_.actionRoute)) {
        column_->addSpacing(24);
        action_ = new QPushButton(*options_.actionLabel, this);
        connect(action_, &QPushButton::clicked, this, &EmptyState::runAction);
        column_->addWidget(action_, 0, Qt::AlignHCenter);
    }

    if (options_.secondaryActionLabel && options_.onSecondaryAction) {
        column_->addSpacing(8);
        secondary_ = new QPushButton(*options_.secondaryActionLabel, this);
        connect(secondary_, &QPushButton::clicked, this, [this] {
            if (options_.onSecondaryAction)
                options_.onSecondaryAction();
        });
        column_->addWidget(secondary_, 0, Qt::AlignHCenter);
    }
    applyStyle(*theme);
}

void EmptyState::runAction() {
    if (options_.onAction) {
        options_.onAction();
        return;
    }
    if (options_.actionRoute) {
        if (Router* router = routerFor(this))
            router->push(*options_.actionRoute);
    }
}

void EmptyState::restyle(const AppThemeData& theme) {
    if (resolver_ && !resolved_ && LocalizationScope::instance()) {
        resolved_ = true;
        options_ = resolver_(AppLocalizations::of(this));
        rebuild();
        return;
    }
    applyStyle(theme);
}

void EmptyState::applyStyle(const AppThemeData& theme) {
    if (!icon_)
        return;
    icon_->setColor(options_.iconColor.value_or(onSurfaceVariantOf(theme)));
    styleText(title_, theme, TextRole::titleMedium, std::nullopt, FontWeight::w600);
    if (message_)
        styleText(message_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    if (action_)
        styleButton(action_, theme, ButtonKind::filled, options_.actionIcon);
    if (secondary_)
        styleButton(secondary_, theme, ButtonKind::text);
}

EmptyState* EmptyState::pieces(const AppLocalizations& l10n, std::function<void()> onAdd, QWidget* parent) {
    return new EmptyState({.icon = AppIcon::inventory2Outlined,
                           .title = l10n.noPieces(),
                           .message = l10n.startByAddingPiece(),
                           .actionLabel = l10n.addPiece(),
                           .actionIcon = AppIcon::add,
                           .onAction = std::move(onAdd),
                           .iconSize = 64},
                          parent);
}

EmptyState* EmptyState::notifications(QWidget* parent) {
    return new EmptyState(OptionsResolver([](const AppLocalizations& l10n) {
                              return EmptyStateOptions{.icon = AppIcon::notificationsNone,
                                                       .title = l10n.noNotifications(),
                                                       .message = l10n.noNotificationsMessage(),
                                                       .iconSize = 64};
                          }),
                          parent);
}

EmptyState* EmptyState::messages(QWidget* parent) {
    return new EmptyState(OptionsResolver([](const AppLocalizations& l10n) {
                              return EmptyStateOptions{.icon = AppIcon::messageOutlined,
                                                       .title = l10n.noConversations(),
                                                       .message = l10n.noConversationsDescription(),
                                                       .iconSize = 64};
                          }),
                          parent);
}

EmptyState* EmptyState::marketplace(const AppLocalizations& l10n, std::optional<AppIcon> icon,
                                    std::optional<QString> title, std::optional<QString> message, QWidget* parent) {
    return new EmptyState({.icon = icon.value_or(AppIcon::storefrontOutlined),
                           .title = title.value_or(l10n.noPiecesYet()),
                           .message = message.value_or(l10n.newListingsComingSoon()),
                           .iconSize = 64},
                          parent);
}

EmptyState* EmptyState::favorites(std::function<void()> onExplore, QWidget* parent) {
    return new EmptyState(OptionsResolver([onExplore = std::move(onExplore)](const AppLocalizations& l10n) {
                              return EmptyStateOptions{.icon = AppIcon::favoriteBorder,
                                                       .title = l10n.noFavoritesYet(),
                                                       .message = l10n.tapHeartToSave(),
                                                       .actionLabel = l10n.explorePieces(),
                                                       .actionIcon = AppIcon::add,
                                                       .onAction = onExplore,
                                                       .iconSize = 64};
                          }),
                          parent);
}

EmptyState* EmptyState::search(QWidget* parent) {
    return new EmptyState(OptionsResolver([](const AppLocalizations& l10n) {
                              return EmptyStateOptions{.icon = AppIcon::search,
                                                       .title = l10n.searchMarbleGranite(),
                                                       .message = l10n.useFiltersToRefine(),
                                                       .iconSize = 64};
                          }),
                          parent);
}

}  // namespace calvora
