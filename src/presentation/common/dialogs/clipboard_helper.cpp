#include "presentation/common/dialogs/clipboard_helper.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

#include <QClipboard>
#include <QGuiApplication>

namespace calvora {

QCoro::Task<> ClipboardHelper::copy(QWidget* context, QString text, std::optional<QString> message,
                                    std::optional<SnackBarAction> action) {
    QPointer<QWidget> view(context);
    try {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            co_return;
        clipboard->setText(text, QClipboard::Clipboard);
    } catch (...) {
        co_return;
    }
    if (!view)
        co_return;
    QString shown;
    if (message)
        shown = *message;
    else if (LocalizationScope::instance())
        shown = AppLocalizations::of(view).copiedToClipboard();
    else
        shown = QStringLiteral("Copied to clipboard");
    SnackBarHelper::showSuccess(view, shown,
                                {.action = std::move(action), .duration = std::chrono::milliseconds(2000)});
}

}  // namespace calvora
