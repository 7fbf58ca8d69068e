#include "presentation/common/scaffold/auto_save_feedback.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/state/consumer.h"
#include "l10n/app_localizations.h"
#include "presentation/common/dialogs/snack_bar_helper.h"

namespace calvora {

int AutoSaveFeedback::nextSeq() const {
    const std::optional<AutoSaveSignal>& last = state();
    return last ? last->seq + 1 : 1;
}

AutoSaveSignal AutoSaveFeedback::saved() {
    AutoSaveSignal signal{.seq = nextSeq(), .failed = false, .message = std::nullopt};
    setState(signal);
    return signal;
}

AutoSaveSignal AutoSaveFeedback::failed(std::optional<QString> error) {
    AutoSaveSignal signal{.seq = nextSeq(), .failed = true, .message = std::move(error)};
    setState(signal);
    return signal;
}

AutoSaveToastListener::AutoSaveToastListener(ProviderContainer& container, QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_);
    }
    auto* consumer = new ProviderConsumer(this, container);
    consumer->listen(autoSaveFeedbackProvider, [this](const std::optional<std::optional<AutoSaveSignal>>&,
                                                      const std::optional<AutoSaveSignal>& next) {
        if (next) {
            show(*next);
        }
    });
}

void AutoSaveToastListener::show(const AutoSaveSignal& signal) {
    // Messages go to the message host of the content, so they sit over the pages.
    QWidget* context = child_ ? child_ : this;
    if (signal.failed) {
        const AppLocalizations texts = AppLocalizations::of(this);
        SnackBarHelper::showError(context, signal.message ? texts.errorSaving(*signal.message) : texts.failedToSave());
        return;
    }
    SnackBarHelper::showAutoSaved(context);
}

}  // namespace calvora
