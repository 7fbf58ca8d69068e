#pragma once

// The program's start in its fixed order. Each step waits for the one before, except the
// time-zone detection, which runs on its own:
//   1. the toolkit binding;  2. keep the native splash (the root view removes it);
//   3. the time-zone database;  4. detect the device's zone, without waiting, into the
//   "X-Timezone" header;  5. the embedded key-value store;  6. the parallel steps (each
//   under its own time limit, each only logging its failure);  7-8. the state container
//   around the root view behind the intro splash;  9. the crash reporter, given 8 s: the
//   view runs exactly once, when the reporter has started, when the 8 s have passed, or
//   when its start failed.
//
// The steps are functions so the order and the time rules can be tested; appStartup
// (app_startup.h) fills them with the program's services.

#include "core/async/timer_source.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace calvora {

// One of the independent preparation steps run side by side.
struct ParallelStartupStep {
    std::function<QCoro::Task<>()> run{};
    std::optional<Milliseconds> limit{};  // none: waited for without a limit
    QString successLine{};                // "[Startup] AppInfo OK"
    QString timeoutLine{};                // "PreloadTheme timeout - continuing startup"
    QString errorPrefix{};                // "AppInfo error: "
};

// Where the lines of a start go besides the debug log (tests read them); empty: nowhere else.
using StartupLogSink = std::function<void(const QString& line)>;

// Logs "[Startup] Parallel init (firebase=true)...", starts every step at once and
// completes when each has finished, failed or timed out. Never fails. A step that times
// out is abandoned (its late completion changes nothing) and counts as done: its success
// line follows the time-out line. A failed step logs its error line only.
QCoro::Task<> runParallelStartup(QList<ParallelStartupStep> steps, TimerSource& timers = TimerSource::system(),
                                 StartupLogSink log = {});

struct StartupSequence {
    std::function<void()> initializeBinding{};
    std::function<void()> keepNativeSplash{};
    std::function<void()> initializeTimezones{};
    // Detects the device's zone; its answer goes to useTimezone. Failures are swallowed.
    std::function<QCoro::Task<QString>()> detectTimezone{};
    std::function<void(const QString& zone)> useTimezone{};
    std::function<void()> openKeyValueStore{};
    QList<ParallelStartupStep> parallelSteps{};
    // Makes the state container, the root view and the splash in front of it.
    std::function<void()> createRoot{};
    // Hands the view made by createRoot to the engine.
    std::function<void()> runRoot{};
    // Whether this build reports crashes.
    bool crashReporting = true;
    // Starts the crash reporter, which calls the runner it is given once it has started.
    std::function<QCoro::Task<>(std::function<void()> appRunner)> startCrashReporter{};
    Milliseconds crashReporterLimit{8000};
    // Timers of the limits; null: the system's.
    TimerSource* timers = nullptr;
    // Every line the sequence logs also goes here.
    StartupLogSink log{};
};

// Runs the sequence. Completes when the view runs (and the reporter's start is settled or
// abandoned). A failing early step (store, time zones) is logged and the start goes on.
QCoro::Task<> runStartupSequence(StartupSequence sequence);

}  // namespace calvora
