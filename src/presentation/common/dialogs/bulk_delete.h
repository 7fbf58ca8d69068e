#pragma once

// Deletes the records a user selected in a list, one after another, behind a modal
// progress dialog with a Cancel button, and answers the counts.
//
//   const BulkDeleteResult r = co_await runBulkDeleteWithProgress<QString>(
//       this, selectedIds, [this](const QString& id) { return repository.deleteQuote(id); },
//       l10n.deleteSelected());
//   if (!self) co_return;
//   if (r.fail > 0) SnackBarHelper::showDataFailure(this, r.lastError, l10n.someItemsFailed());
//
// One failed item never stops the run; Cancel takes effect between two items (the item in
// progress finishes and is counted). The function itself shows no message.

#include "core/async/detach.h"
#include "presentation/common/dialogs/alert_dialog.h"

#include <QCoroTask>
#include <QDebug>
#include <QList>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <sstream>

class QLabel;
class QProgressBar;
class QPushButton;

namespace calvora {

struct BulkDeleteResult {
    bool cancelled = false;
    int fail = 0;
    std::exception_ptr lastError{};
    int ok = 0;
};

// The progress dialog of one run.
class BulkDeleteProgressDialog : public AlertDialogFrame {
    Q_OBJECT
public:
    BulkDeleteProgressDialog(const QString& title, int total, const QString& cancelLabel, QWidget* parent = nullptr);

    // Opens the dialog over the window of `context` (not closed by a click outside).
    static BulkDeleteProgressDialog* open(QWidget* context, const QString& title, int total);

    int total() const { return total_; }
    int processed() const { return processed_; }
    bool isCancelRequested() const { return cancelRequested_; }
    void setProcessed(int processed);
    // Ends the dialog's route.
    void finish();

    QProgressBar* progressBar() const { return bar_; }
    QLabel* countLabel() const { return count_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void restyle(const AppThemeData& theme) override;

private:
    int total_;
    int processed_ = 0;
    bool cancelRequested_ = false;
    QProgressBar* bar_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

namespace detail {
template <typename T>
QString bulkItemText(const T& item) {
    if constexpr (std::is_convertible_v<T, QString>) {
        return QString(item);
    } else if constexpr (requires(const T& v) { QString::number(v); }) {
        return QString::number(item);
    } else {
        return QStringLiteral("item");
    }
}
}  // namespace detail

template <typename T>
QCoro::Task<BulkDeleteResult> runBulkDeleteWithProgress(QWidget* context, QList<T> items,
                                                        std::function<QCoro::Task<bool>(const T&)> deleteItem,
                                                        QString title) {
    QPointer<QWidget> view(context);
    QPointer<BulkDeleteProgressDialog> progress = BulkDeleteProgressDialog::open(context, title, int(items.size()));
    BulkDeleteResult result;
    for (const T& item : items) {
        if (progress && progress->isCancelRequested())
            break;
        try {
            QCoro::Task<bool> deletion = deleteItem(item);
            const bool deleted = co_await deletion;
            if (deleted)
                ++result.ok;
            else
                ++result.fail;
        } catch (...) {
            ++result.fail;
            result.lastError = std::current_exception();
            qDebug().noquote() << QStringLiteral("Bulk delete failed for ") + detail::bulkItemText(item) +
                                      QStringLiteral(": ") + QString::fromStdString(describeError(result.lastError));
        }
        if (progress)
            progress->setProcessed(result.ok + result.fail);
    }
    result.cancelled = progress && progress->isCancelRequested();
    // Only this run's own dialog is closed, even when another route was opened above it.
    if (progress)
        progress->finish();
    co_return result;
}

}  // namespace calvora
