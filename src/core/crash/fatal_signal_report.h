#pragma once

// Reports of fatal signals. When the program dies of a fatal signal (a crash, an abort, an
// uncaught exception), the handler installed here writes one small report file with the
// signal, the time, the release and the stack, and lets the signal take its course. The
// next start reads the reports and the crash reporter sends them.
//
// A report is written as "<name>.part" and renamed to "<name>.report" when complete, so a
// half-written file is never read. Only async-signal-safe calls run inside the handler.

#include "core/crash/crash_event.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace calvora {

// Installs the handlers of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT and a terminate
// handler that names an uncaught exception in the report. The directory is made when
// missing. False (nothing installed) when it cannot be made or its path is too long.
// A second call only changes the directory and the release.
bool installFatalSignalHandlers(const QString& directory, const QString& release);
// Puts the previous handlers back.
void uninstallFatalSignalHandlers();
bool fatalSignalHandlersInstalled();

struct FatalSignalReport {
    QString filePath;
    int signal = 0;
    QString signalName;  // "SIGSEGV", ...
    QDateTime time;      // UTC
    QString release;
    QString terminateMessage;  // the uncaught exception, when one ended the program
    QStringList frames;        // innermost first, as the platform wrote them

    bool operator==(const FatalSignalReport&) const = default;
};

// The complete reports waiting in `directory`, oldest first (their names begin with the
// time they were written).
QStringList pendingFatalReportFiles(const QString& directory);

// Reads one report; none, with `error` set, when the file is not a report.
std::optional<FatalSignalReport> readFatalSignalReport(const QString& filePath, QString* error = nullptr);

// The event of a report: the signal as a fatal exception with its frames, oldest first;
// frames of the application library, its areas (each its own libcalvora_*.so in Debug
// builds) or the program count as the application's own.
CrashEvent crashEventFromFatalReport(const FatalSignalReport& report);

QString fatalSignalName(int signal);

}  // namespace calvora
