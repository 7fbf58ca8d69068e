#pragma once

// A modal loader over the screen while slow work runs. It appears only when the work takes
// longer than 400 ms, closes itself after `timeout`, and is closed by calling the function
// it returns (any number of times; also after it closed itself).
//
//   auto close = showLoadingOverlay(this, {.message = l10n.generatingPdf(), .rootNavigator = true,
//                                          .timeout = std::chrono::seconds(120)});
//   auto pdf = co_await generate();
//   close();
//
// Neither the back key nor a click closes it. It is removed (not popped), so it goes even
// when another route was pushed above it meanwhile.

#include "core/async/timer_source.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace calvora {

struct LoadingOverlayOptions {
    std::optional<QString> message{};
    // The window's navigator instead of the nearest one (most callers want this).
    bool rootNavigator = false;
    std::chrono::milliseconds timeout{5000};
    // Where the delay and the time-out take their time (tests pass a manual source).
    TimerSource* timers = nullptr;
};

// How long the work may take before the overlay shows.
inline constexpr std::chrono::milliseconds kLoadingOverlayDelay{400};

std::function<void()> showLoadingOverlay(QWidget* context, LoadingOverlayOptions options = {});

}  // namespace calvora
