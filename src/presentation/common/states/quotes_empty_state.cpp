#include "presentation/common/states/quotes_empty_state.h"

#include "l10n/localization_scope.h"

namespace calvora {

QuotesEmptyState::QuotesEmptyState(bool hasFilters, std::function<void()> onClearFilters,
                                   std::function<void()> onCreateQuote, QWidget* parent)
    : EmptyState(OptionsResolver([this](const AppLocalizations& l10n) { return optionsFor(l10n); }), parent),
      hasFilters_(hasFilters),
      onClearFilters_(std::move(onClearFilters)),
      onCreateQuote_(std::move(onCreateQuote)) {
}

EmptyStateOptions QuotesEmptyState::optionsFor(const AppLocalizations& l10n) const {
    if (hasFilters_) {
        return {.icon = AppIcon::receiptLongOutlined,
                .title = l10n.noQuotesYet(),
                .message = l10n.tryAdjustingFiltersShort(),
                .actionLabel = l10n.clearFilters(),
                .actionIcon = AppIcon::clearAll,
                .onAction = onClearFilters_,
                .iconSize = 64};
    }
    return {.icon = AppIcon::receiptLongOutlined,
            .title = l10n.noQuotesYet(),
            .message = l10n.createYourFirstQuote(),
            .actionLabel = l10n.newQuote(),
            .actionIcon = AppIcon::add,
            .onAction = onCreateQuote_,
            .iconSize = 64};
}

void QuotesEmptyState::setHasFilters(bool hasFilters) {
    if (hasFilters == hasFilters_)
        return;
    hasFilters_ = hasFilters;
    refreshOptions();
}

QuickBooksNotConnectedView::QuickBooksNotConnectedView(std::function<void()> onRetry, QWidget* parent)
    : EmptyState(OptionsResolver([onRetry](const AppLocalizations& l10n) {
                     EmptyStateOptions options{.icon = AppIcon::linkOff,
                                               .title = l10n.quickbooksNotConnected(),
                                               .message = l10n.quickbooksConnectDesc(),
                                               .actionLabel = l10n.quickbooksConnect(),
                                               .actionIcon = AppIcon::link,
                                               .actionRoute = QString::fromLatin1(kConnectRoute),
                                               .iconSize = 56};
                     if (onRetry) {
                         options.secondaryActionLabel = l10n.retry();
                         options.onSecondaryAction = onRetry;
                     }
                     return options;
                 }),
                 parent) {
}

}  // namespace calvora
