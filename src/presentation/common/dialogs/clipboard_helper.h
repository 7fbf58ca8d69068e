#pragma once

#include "presentation/common/dialogs/snack_bar_helper.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace calvora {

// Copies a text to the system clipboard and confirms it with a success message
// ("Copied to clipboard" unless `message` is given) for 2 s. Never fails: a clipboard that
// cannot be written shows nothing.
//
//   co_await ClipboardHelper::copy(this, link);           // or detach(...) to fire and forget
class ClipboardHelper {
public:
    static QCoro::Task<> copy(QWidget* context, QString text, std::optional<QString> message = std::nullopt,
                              std::optional<SnackBarAction> action = std::nullopt);
};

}  // namespace calvora
