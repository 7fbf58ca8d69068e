#include "presentation/common/dialogs/confirmation_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/dialog_actions.h"
#include "presentation/common/dialogs/info_banner.h"
#include "presentation/common/overlay/route_awaiter.h"
#include "presentation/common/overlay/status_colors.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace calvora {

namespace {

QWidget* confirmationContent(const ConfirmationDialogOptions& options, InfoBanner** banner) {
    auto* message = new QLabel(options.message);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setProperty(AlertDialogFrame::kDialogBodyProperty, true);
    if (!options.details)
        return message;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(message);
    layout->addSpacing(16);
    const QString title = LocalizationScope::instance() ? AppLocalizations::current()->whatHappensNext()
                                                        : QStringLiteral("What happens next");
    *banner = new InfoBanner(
        {.message = *options.details,
         .title = title,
         .type = options.type == ConfirmationDialogType::destructive ? InfoBannerType::warning : InfoBannerType::info});
    layout->addWidget(*banner);
    return column;
}

}  // namespace

QString toString(ConfirmationDialogType type) {
    switch (type) {
        case ConfirmationDialogType::normal:
            return QStringLiteral("ConfirmationDialogType.normal");
        case ConfirmationDialogType::destructive:
            return QStringLiteral("ConfirmationDialogType.destructive");
        case ConfirmationDialogType::warning:
            return QStringLiteral("ConfirmationDialogType.warning");
    }
    return {};
}

std::optional<QColor> ConfirmationDialog::iconColorOf(ConfirmationDialogType type) {
    switch (type) {
        case ConfirmationDialogType::destructive:
            return StatusColors::failure();
        case ConfirmationDialogType::warning:
            return StatusColors::warning();
        case ConfirmationDialogType::normal:
            break;
    }
    return std::nullopt;
}

ConfirmationDialog::Parts ConfirmationDialog::makeParts(const ConfirmationDialogOptions& options,
                                                        const QString& confirmLabel, const QString& cancelLabel) {
    Parts parts;
    parts.frame.icon = options.icon;
    parts.frame.iconColor = iconColorOf(options.type);
    parts.frame.iconSize = 32;
    parts.frame.title = options.title;
    parts.frame.content = confirmationContent(options, &parts.banner);
    parts.actions = new DialogActions(
        {DialogAction{.label = cancelLabel, .onPressed = {}, .isPrimary = false, .isDestructive = false},
         DialogAction{.label = confirmLabel,
                      .onPressed = {},
                      .isPrimary = true,
                      .isDestructive = options.type == ConfirmationDialogType::destructive}},
        QMargins(0, 0, 0, 0));
    parts.frame.actions = {parts.actions};
    return parts;
}

ConfirmationDialog::ConfirmationDialog(const ConfirmationDialogOptions& options, const QString& confirmLabel,
                                       const QString& cancelLabel, QWidget* parent)
    : ConfirmationDialog(makeParts(options, confirmLabel, cancelLabel), options.type, parent) {
}

ConfirmationDialog::ConfirmationDialog(Parts parts, ConfirmationDialogType type, QWidget* parent)
    : AlertDialogFrame(std::move(parts.frame), parent), type_(type), actions_(parts.actions), banner_(parts.banner) {
    // The buttons end the route the dialog stands in: Cancel with false, confirm with true.
    const auto& buttons = actions_->buttons();
    connect(buttons[0], &QPushButton::clicked, this, [this] {
        if (OverlayRoute* route = OverlayRoute::enclosing(this))
            route->close(false);
    });
    connect(buttons[1], &QPushButton::clicked, this, [this] {
        if (OverlayRoute* route = OverlayRoute::enclosing(this))
            route->close(true);
    });
}

DialogRoute* ConfirmationDialog::open(QWidget* context, ConfirmationDialogOptions options) {
    if (!context)
        return nullptr;
    QString confirm = QStringLiteral("Confirm");
    QString cancel = QStringLiteral("Cancel");
    if (LocalizationScope::instance()) {
        const AppLocalizations l10n = AppLocalizations::of(context);
        confirm = l10n.confirm();
        cancel = l10n.cancel();
    }
    auto* view =
        new ConfirmationDialog(options, options.confirmLabel.value_or(confirm), options.cancelLabel.value_or(cancel));
    return DialogRoute::open(context, view, {.barrierDismissible = true});
}

QCoro::Task<std::optional<bool>> ConfirmationDialog::show(QWidget* context, ConfirmationDialogOptions options) {
    return awaitRouteResult<bool>(open(context, std::move(options)));
}

ConfirmationDialogOptions ConfirmationDialog::deleteOptions(const QWidget* context, QString title, QString message) {
    const QString label =
        LocalizationScope::instance() ? AppLocalizations::of(context).delete_() : QStringLiteral("Delete");
    return {.title = std::move(title),
            .message = std::move(message),
            .confirmLabel = label,
            .type = ConfirmationDialogType::destructive,
            .icon = AppIcon::deleteOutline};
}

ConfirmationDialogOptions ConfirmationDialog::softDeleteOptions(const QWidget* context, QString title,
                                                                QString message) {
    const QString label =
        LocalizationScope::instance() ? AppLocalizations::of(context).archive() : QStringLiteral("Archive");
    return {.title = std::move(title),
            .message = std::move(message),
            .confirmLabel = label,
            .type = ConfirmationDialogType::warning,
            .icon = AppIcon::archiveOutlined};
}

QCoro::Task<std::optional<bool>> ConfirmationDialog::showDelete(QWidget* context, QString title, QString message) {
    return show(context, deleteOptions(context, std::move(title), std::move(message)));
}

QCoro::Task<std::optional<bool>> ConfirmationDialog::showSoftDelete(QWidget* context, QString title, QString message) {
    return show(context, softDeleteOptions(context, std::move(title), std::move(message)));
}

}  // namespace calvora
