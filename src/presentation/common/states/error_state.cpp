#include "presentation/common/states/error_state.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calvora {

namespace {

QString errorOccurredText(const QWidget* view) {
    if (LocalizationScope::instance())
        return AppLocalizations::of(view).errorOccurred();
    return QStringLiteral("An error occurred");
}

QString tryAgainText(const QWidget* view) {
    if (LocalizationScope::instance())
        return AppLocalizations::of(view).tryAgain();
    return QStringLiteral("Try again");
}

}  // namespace

ErrorState::ErrorState(ErrorStateOptions options, QWidget* parent)
    : ThemedWidget(parent), options_(std::move(options)) {
    const bool compact = options_.compact;
    const int padding = compact ? 16 : 32;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);

    icon_ = new IconView(options_.icon, compact ? 32 : options_.iconSize, QColor(), this);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addSpacing(compact ? 8 : 16);

    const QString headline = options_.title     ? *options_.title
                             : options_.message ? *options_.message
                                                : errorOccurredText(this);
    headline_ = new QLabel(headline, this);
    headline_->setTextFormat(Qt::PlainText);
    headline_->setAlignment(Qt::AlignHCenter);
    headline_->setWordWrap(true);
    column->addWidget(headline_);

    if (options_.title && options_.message && !compact) {
        column->addSpacing(8);
        message_ = new QLabel(*options_.message, this);
        message_->setTextFormat(Qt::PlainText);
        message_->setAlignment(Qt::AlignHCenter);
        message_->setWordWrap(true);
        column->addWidget(message_);
    }

    column->addSpacing(bottomGap());
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignHCenter);
    if (options_.onRetry) {
        retry_ = new QPushButton(tryAgainText(this), this);
        connect(retry_, &QPushButton::clicked, this, [this] {
            if (options_.onRetry)
                options_.onRetry();
        });
        row->addWidget(retry_);
    }
    column->addLayout(row);
}

void ErrorState::restyle(const AppThemeData& theme) {
    const QColor error = theme.colorScheme.error;
    icon_->setColor(error);
    if (options_.compact)
        styleText(headline_, theme, TextRole::bodyMedium, error);
    else
        styleText(headline_, theme, TextRole::titleMedium, std::nullopt, FontWeight::w600);
    if (message_)
        styleText(message_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    if (retry_) {
        if (options_.compact) {
            styleButton(retry_, theme, ButtonKind::text);
        } else {
            styleButton(retry_, theme, ButtonKind::filled, AppIcon::refresh);
        }
    }
}

}  // namespace calvora
