#include "presentation/common/dialogs/bulk_delete.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/overlay/navigator.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace calvora {

namespace {

struct BulkProgressParts {
    QWidget* content;
    QProgressBar* bar;
    QLabel* count;
    QPushButton* cancel;
};

BulkProgressParts bulkProgressParts(int total, const QString& cancelLabel) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QProgressBar(content);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    if (total > 0) {
        bar->setRange(0, total);
        bar->setValue(0);
    } else {
        // No total: a moving bar without a value.
        bar->setRange(0, 0);
    }
    column->addWidget(bar);
    column->addSpacing(8);
    auto* count = new QLabel(QStringLiteral("0 / %1").arg(total), content);
    count->setAlignment(Qt::AlignHCenter);
    column->addWidget(count);
    auto* cancel = new QPushButton(cancelLabel);
    return {content, bar, count, cancel};
}

}  // namespace

BulkDeleteProgressDialog::BulkDeleteProgressDialog(const QString& title, int total, const QString& cancelLabel,
                                                   QWidget* parent)
    : AlertDialogFrame(
          [&] {
              const BulkProgressParts parts = bulkProgressParts(total, cancelLabel);
              AlertDialogOptions options;
              options.title = title;
              options.content = parts.content;
              options.actions = {parts.cancel};
              return options;
          }(),
          parent),
      total_(total) {
    bar_ = content()->findChild<QProgressBar*>();
    count_ = content()->findChild<QLabel*>();
    cancel_ = qobject_cast<QPushButton*>(actions().value(0));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelRequested_ = true;
        cancel_->setEnabled(false);
    });
}

BulkDeleteProgressDialog* BulkDeleteProgressDialog::open(QWidget* context, const QString& title, int total) {
    const QString cancel =
        LocalizationScope::instance() && context ? AppLocalizations::of(context).cancel() : QStringLiteral("Cancel");
    auto* dialog = new BulkDeleteProgressDialog(title, total, cancel);
    DialogRoute* route = DialogRoute::open(context, dialog, {.barrierDismissible = false});
    if (!route)
        return nullptr;
    route->setBlocksBack(true);
    return dialog;
}

void BulkDeleteProgressDialog::setProcessed(int processed) {
    processed_ = processed;
    if (total_ > 0)
        bar_->setValue(std::min(processed, total_));
    count_->setText(QStringLiteral("%1 / %2").arg(processed).arg(total_));
}

void BulkDeleteProgressDialog::finish() {
    if (OverlayRoute* route = OverlayRoute::enclosing(this))
        route->close();
}

void BulkDeleteProgressDialog::restyle(const AppThemeData& theme) {
    AlertDialogFrame::restyle(theme);
    styleText(count_, theme, TextRole::bodySmall);
    styleButton(cancel_, theme, ButtonKind::text);
    bar_->setStyleSheet(QStringLiteral("QProgressBar { background-color: %1; border: none; border-radius: 2px; }"
                                       "QProgressBar::chunk { background-color: %2; border-radius: 2px; }")
                            .arg(theme.colorScheme.surfaceContainerHighest.name(), theme.colorScheme.primary.name()));
}

}  // namespace calvora
