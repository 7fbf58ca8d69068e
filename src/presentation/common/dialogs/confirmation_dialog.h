#pragma once

// The yes/no question asked before every destructive or far-reaching action.
//
//   QPointer<QuoteList> self(this);
//   const std::optional<bool> ok = co_await ConfirmationDialog::showDelete(this, l10n.deleteQuote(), text);
//   if (!self || ok != true) co_return;          // act only on true
//
//   co_await ConfirmationDialog::show(this, {.title = ..., .message = ...,
//                                            .confirmLabel = l10n.send(), .type = ConfirmationDialogType::warning,
//                                            .icon = AppIcon::warningAmber, .details = l10n.whatWillHappen()});
//
// Result: true when confirmed, false when Cancel was pressed, none when dismissed (a click
// outside the dialog or the back key). open() gives the route for code without coroutines.

#include "presentation/common/dialogs/alert_dialog.h"
#include "presentation/common/icons/app_icons.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace calvora {

class DialogActions;
class InfoBanner;

enum class ConfirmationDialogType { normal, destructive, warning };

// "ConfirmationDialogType.normal" and so on.
QString toString(ConfirmationDialogType type);

struct ConfirmationDialogOptions {
    QString title;
    QString message;
    // None: "Confirm" / "Cancel".
    std::optional<QString> confirmLabel{};
    std::optional<QString> cancelLabel{};
    ConfirmationDialogType type = ConfirmationDialogType::normal;
    std::optional<AppIcon> icon{};
    // What will happen, in a banner under the message.
    std::optional<QString> details{};
};

// The dialog's view (its labels already resolved).
class ConfirmationDialog : public AlertDialogFrame {
    Q_OBJECT
public:
    ConfirmationDialog(const ConfirmationDialogOptions& options, const QString& confirmLabel,
                       const QString& cancelLabel, QWidget* parent = nullptr);

    static DialogRoute* open(QWidget* context, ConfirmationDialogOptions options);
    static QCoro::Task<std::optional<bool>> show(QWidget* context, ConfirmationDialogOptions options);
    // "Delete", destructive, the delete icon.
    static QCoro::Task<std::optional<bool>> showDelete(QWidget* context, QString title, QString message);
    // "Archive", warning, the archive icon.
    static QCoro::Task<std::optional<bool>> showSoftDelete(QWidget* context, QString title, QString message);
    static ConfirmationDialogOptions deleteOptions(const QWidget* context, QString title, QString message);
    static ConfirmationDialogOptions softDeleteOptions(const QWidget* context, QString title, QString message);

    // The icon colour of a type (none: the theme's icon colour).
    static std::optional<QColor> iconColorOf(ConfirmationDialogType type);

    ConfirmationDialogType type() const { return type_; }
    DialogActions* actionRow() const { return actions_; }
    // Null without details.
    InfoBanner* detailsBanner() const { return banner_; }

private:
    struct Parts {
        AlertDialogOptions frame;
        DialogActions* actions = nullptr;
        InfoBanner* banner = nullptr;
    };
    static Parts makeParts(const ConfirmationDialogOptions& options, const QString& confirmLabel,
                           const QString& cancelLabel);
    ConfirmationDialog(Parts parts, ConfirmationDialogType type, QWidget* parent);

    ConfirmationDialogType type_;
    DialogActions* actions_ = nullptr;
    InfoBanner* banner_ = nullptr;
};

}  // namespace calvora
