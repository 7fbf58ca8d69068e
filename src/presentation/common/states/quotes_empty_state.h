#pragma once

#include "presentation/common/states/empty_state.h"

#include <functional>

namespace calvora {

// The quote list's empty view: "No quotes yet" with, when filters are on, "Try adjusting
// the filters" and a clear-filters action, otherwise "Create your first quote." and a
// new-quote action.
class QuotesEmptyState : public EmptyState {
    Q_OBJECT
public:
    QuotesEmptyState(bool hasFilters, std::function<void()> onClearFilters, std::function<void()> onCreateQuote,
                     QWidget* parent = nullptr);

    bool hasFilters() const { return hasFilters_; }
    void setHasFilters(bool hasFilters);

private:
    EmptyStateOptions optionsFor(const AppLocalizations& l10n) const;

    bool hasFilters_;
    std::function<void()> onClearFilters_;
    std::function<void()> onCreateQuote_;
};

// The accounting screens' view when QuickBooks is not connected: a connect action that
// opens "/quickbooks" and, with onRetry, a "Retry" text button.
class QuickBooksNotConnectedView : public EmptyState {
    Q_OBJECT
public:
    explicit QuickBooksNotConnectedView(std::function<void()> onRetry = {}, QWidget* parent = nullptr);

    // The route the connect action pushes.
    static constexpr const char* kConnectRoute = "/quickbooks";
};

}  // namespace calvora
