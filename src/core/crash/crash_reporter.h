#pragma once

// The program's crash reporter: a small client of a crash-reporting service reached
// through the DSN setting (crash_dsn.h). Without a DSN it stays off and sends nothing.
//
//   CrashReporter::instance().captureMessage("Route not found: /x", {{"route_failure", "no_match"}});
//
// Started once at start-up (start): it installs the fatal-signal handlers
// (fatal_signal_report.h), runs the app runner it is given, and then sends the reports
// that an earlier run left behind. Every event passes the before-send filter first
// (dropEnvironmentNoise with the program's throttle, unless the options name another);
// what it drops is never sent. Sending never blocks and never fails towards the caller.
// UI thread only.

#include "core/crash/crash_dsn.h"
#include "core/crash/crash_event.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

class HttpClient;

struct CrashReporterOptions {
    QString dsn{};
    QString environment = QStringLiteral("production");
    // Share of performance traces sent; error events are never sampled.
    double tracesSampleRate = 0.2;
    QString release{};
    // The before-send filter; empty: dropEnvironmentNoise with the reporter's own throttle.
    std::function<std::optional<CrashEvent>(CrashEvent)> beforeSend{};
    // Where fatal-signal reports are written and found; empty: "crash-reports" in the
    // program's data directory.
    QString reportDirectory{};
    // Whether to install the fatal-signal handlers (tests of the sending leave them out).
    bool installSignalHandlers = true;
    // The current time; empty: the system clock.
    std::function<QDateTime()> clock{};
};

class CrashReporter {
public:
    // Process-wide on purpose: the fatal-signal handlers can reach no container, and the
    // reporter must work before the first container exists and after the last one ends.
    static CrashReporter& instance();

    CrashReporter();
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // Starts the reporter and then calls `appRunner` once. Throws when the DSN is not
    // usable (the caller logs it and runs the program without the reporter). With an empty
    // DSN nothing is started and `appRunner` runs at once. The reports of earlier runs are
    // sent afterwards, without waiting.
    QCoro::Task<> start(CrashReporterOptions options, std::function<void()> appRunner);

    bool isEnabled() const;
    const CrashReporterOptions& options() const;

    // Filters and sends an event; nothing while the reporter is off.
    void captureEvent(CrashEvent event);
    // A message event with tags and an optional context text.
    void captureMessage(const QString& message, const QMap<QString, QString>& tags = {},
                        const std::optional<QString>& context = std::nullopt);

    // Sends the fatal-signal reports of earlier runs, oldest first; a report is removed once
    // the service took it or the filter dropped it, kept for the next start when sending
    // failed. Unreadable files are renamed "*.bad". Returns how many were delivered.
    QCoro::Task<int> sendPendingReports();

    // Waits until the events captured so far were handed to the service (tests).
    QCoro::Task<> flush();

    // Back to a reporter that was never started (tests).
    void stop();

    struct State;  // internal

private:
    QCoro::Task<bool> send(CrashEvent event);
    QDateTime now() const;

    std::shared_ptr<State> d_;
};

// Where the reports of fatal signals are kept by default.
QString defaultCrashReportDirectory();

}  // namespace calvora
