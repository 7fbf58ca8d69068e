#pragma once

// The view for a failure, with an optional retry. Screens never build their own.
//
//   new ErrorState({.message = apiErrorUserMessage(error, l10n), .onRetry = [this] { reload(); }});
//   new ErrorState({.title = l10n.loadFailed(), .compact = true});    // inside a card or panel
//
// Headline: the title, else the message, else "An error occurred". The message shows as a
// second line only with a title and not compact. The retry button ("Try again") shows only
// with onRetry: a text button when compact, else a filled button with the refresh icon.

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace calvora {

struct ErrorStateOptions {
    std::optional<QString> title{};
    std::optional<QString> message{};
    std::function<void()> onRetry{};
    AppIcon icon = AppIcon::errorOutline;
    double iconSize = 64;
    bool compact = false;
};

class ErrorState : public ThemedWidget {
    Q_OBJECT
public:
    explicit ErrorState(ErrorStateOptions options = {}, QWidget* parent = nullptr);

    const ErrorStateOptions& options() const { return options_; }

    IconView* iconView() const { return icon_; }
    QLabel* headlineLabel() const { return headline_; }
    // Null when not shown.
    QLabel* messageLabel() const { return message_; }
    QPushButton* retryButton() const { return retry_; }
    // The gap under the text (8 compact, else 24), present with or without a retry.
    int bottomGap() const { return options_.compact ? 8 : 24; }

protected:
    void restyle(const AppThemeData& theme) override;

private:
    ErrorStateOptions options_;
    IconView* icon_;
    QLabel* headline_;
    QLabel* message_ = nullptr;
    QPushButton* retry_ = nullptr;
};

}  // namespace calvora
