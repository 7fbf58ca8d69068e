#pragma once

// One channel through which whatever saves on its own (settings, checklists, editors without
// a save button) reports that a change was saved or failed; one listener near the root turns
// each report into a short message.
//
//   container.notifier(autoSaveFeedbackProvider).saved();
//   container.notifier(autoSaveFeedbackProvider).failed(error.userMessage());

#include <QString>
#include <QWidget>

#include <optional>

#include "core/state/notifier.h"
#include "core/state/providers.h"

namespace calvora {

class ProviderContainer;

struct AutoSaveSignal {
    int seq = 0;  // 1 for the first signal, then the previous one's + 1
    bool failed = false;
    std::optional<QString> message;  // the failure's text, when one was given

    bool operator==(const AutoSaveSignal&) const = default;
};

// The last signal, none at start. Every signal carries a new number, so two equal outcomes
// in a row both reach the listener.
class AutoSaveFeedback : public Notifier<std::optional<AutoSaveSignal>> {
public:
    std::optional<AutoSaveSignal> build() override { return std::nullopt; }

    AutoSaveSignal saved();
    AutoSaveSignal failed(std::optional<QString> error = std::nullopt);

private:
    int nextSeq() const;
};

inline const NotifierProvider<AutoSaveFeedback> autoSaveFeedbackProvider{"autoSaveFeedbackProvider"};

// Shows `child` unchanged and turns each new signal into a message: a failure as an error
// ("Error saving: " + message, or "Failed to save"), a save as the auto-saved message.
class AutoSaveToastListener : public QWidget {
    Q_OBJECT
public:
    AutoSaveToastListener(ProviderContainer& container, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

private:
    void show(const AutoSaveSignal& signal);

    QWidget* child_;
};

}  // namespace calvora
