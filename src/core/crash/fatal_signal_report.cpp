#include "core/crash/fatal_signal_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace calvora {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr char kReportMagic[] = "calvora-fatal-report 1";

// Everything the handler reads is prepared here beforehand: it may not allocate.
char g_reportDirectory[1024];
char g_reportRelease[128];
char g_terminateMessage[512];
std::atomic<bool> g_handlersInstalled{false};
struct sigaction g_previousActions[NSIG];
std::terminate_handler g_previousTerminate = nullptr;
char* g_alternateStack = nullptr;
volatile sig_atomic_t g_handlingSignal = 0;

void writeAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        length -= size_t(written);
    }
}

void writeCString(int fd, const char* text) {
    writeAll(fd, text, std::strlen(text));
}

// Decimal digits of `value` into `out` (at least 21 bytes); returns the length.
size_t formatUnsigned(char* out, unsigned long long value) {
    char reversed[24];
    size_t length = 0;
    do {
        reversed[length++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && length < sizeof reversed);
    for (size_t i = 0; i < length; ++i) {
        out[i] = reversed[length - 1 - i];
    }
    out[length] = '\0';
    return length;
}

void appendText(char* buffer, size_t capacity, size_t& used, const char* text) {
    while (*text != '\0' && used + 1 < capacity) {
        buffer[used++] = *text++;
    }
    buffer[used] = '\0';
}

void writeReport(int signal) {
    char number[24];
    char partPath[1200];
    char reportPath[1200];
    size_t used = 0;
    partPath[0] = '\0';
    appendText(partPath, sizeof partPath, used, g_reportDirectory);
    appendText(partPath, sizeof partPath, used, "fatal-");
    formatUnsigned(number, static_cast<unsigned long long>(::time(nullptr)));
    appendText(partPath, sizeof partPath, used, number);
    appendText(partPath, sizeof partPath, used, "-");
    formatUnsigned(number, static_cast<unsigned long long>(::getpid()));
    appendText(partPath, sizeof partPath, used, number);
    std::memcpy(reportPath, partPath, used + 1);
    size_t reportUsed = used;
    appendText(partPath, sizeof partPath, used, ".part");
    appendText(reportPath, sizeof reportPath, reportUsed, ".report");

    const int fd = ::open(partPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    writeCString(fd, kReportMagic);
    writeCString(fd, "\nsignal=");
    formatUnsigned(number, static_cast<unsigned long long>(signal));
    writeCString(fd, number);
    writeCString(fd, "\ntime=");
    formatUnsigned(number, static_cast<unsigned long long>(::time(nullptr)));
    writeCString(fd, number);
    writeCString(fd, "\nrelease=");
    writeCString(fd, g_reportRelease);
    writeCString(fd, "\nterminate=");
    writeCString(fd, g_terminateMessage);
    writeCString(fd, "\nframes:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::fsync(fd);
    ::close(fd);
    ::rename(partPath, reportPath);
}

void onFatalSignal(int signal, siginfo_t*, void*) {
    if (g_handlingSignal == 0) {
        g_handlingSignal = 1;
        writeReport(signal);
    }
    // Let the signal end the program as it would have without us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// Keeps a one-line text of the exception for the report, then ends the program.
[[noreturn]] void onTerminate() {
    QByteArray text = "uncaught exception";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            text = QByteArray("uncaught ") + typeid(error).name() + ": " + error.what();
        } catch (...) {
            text = "uncaught exception of an unknown type";
        }
    }
    text.replace('\n', ' ').replace('\r', ' ');
    const size_t length = std::min<size_t>(size_t(text.size()), sizeof g_terminateMessage - 1);
    std::memcpy(g_terminateMessage, text.constData(), length);
    g_terminateMessage[length] = '\0';
    std::abort();
}

bool copyInto(char* target, size_t capacity, const QByteArray& text) {
    if (size_t(text.size()) + 1 > capacity) {
        return false;
    }
    std::memcpy(target, text.constData(), size_t(text.size()));
    target[text.size()] = '\0';
    return true;
}

// The program, the application library, and the areas a Debug build links as shared
// libraries of their own ("libcalvora_core_state.so").
bool isOwnModule(const QString& fileName) {
    return fileName == QLatin1String("app.so") || fileName == QLatin1String("tovrel_app") ||
           (fileName.startsWith(QLatin1String("libcalvora_")) && fileName.endsWith(QLatin1String(".so")));
}

}  // namespace

bool installFatalSignalHandlers(const QString& directory, const QString& release) {
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        return false;
    }
    QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray prefix = QFile::encodeName(QDir(directory).absolutePath());
    if (!prefix.endsWith('/')) {
        prefix.append('/');
    }
    // Room for "fatal-<time>-<pid>.report" behind the directory.
    if (size_t(prefix.size()) + 64 > sizeof g_reportDirectory) {
        return false;
    }
    QByteArray releaseText = release.toUtf8().left(int(sizeof g_reportRelease) - 1);
    releaseText.replace('\n', ' ');
    copyInto(g_reportDirectory, sizeof g_reportDirectory, prefix);
    copyInto(g_reportRelease, sizeof g_reportRelease, releaseText);
    if (g_handlersInstalled.exchange(true)) {
        return true;
    }
    // backtrace() loads its helper library on first use; do that now, not in the handler.
    void* warmUp[4];
    ::backtrace(warmUp, 4);

    if (g_alternateStack == nullptr) {
        // A stack of its own, so an overflowing stack can still be reported.
        const size_t size = size_t(SIGSTKSZ) + 64 * 1024;
        g_alternateStack = static_cast<char*>(std::malloc(size));
        if (g_alternateStack != nullptr) {
            stack_t stack{};
            stack.ss_sp = g_alternateStack;
            stack.ss_size = size;
            ::sigaltstack(&stack, nullptr);
        }
    }
    for (int signal : kFatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = &onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &g_previousActions[signal]);
    }
    g_previousTerminate = std::set_terminate(&onTerminate);
    return true;
}

void uninstallFatalSignalHandlers() {
    if (!g_handlersInstalled.exchange(false)) {
        return;
    }
    for (int signal : kFatalSignals) {
        ::sigaction(signal, &g_previousActions[signal], nullptr);
    }
    std::set_terminate(g_previousTerminate);
}

bool fatalSignalHandlersInstalled() {
    return g_handlersInstalled.load();
}

QStringList pendingFatalReportFiles(const QString& directory) {
    QDir dir(directory);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("fatal-*.report")}, QDir::Files, QDir::Name);
    QStringList paths;
    for (const QFileInfo& file : files) {
        paths.append(file.absoluteFilePath());
    }
    return paths;
}

std::optional<FatalSignalReport> readFatalSignalReport(const QString& filePath, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<FatalSignalReport> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("cannot read ") + filePath + QStringLiteral(": ") + file.errorString());
    }
    // A report is a few kilobytes; anything much larger is not one of ours.
    const QByteArray content = file.read(256 * 1024);
    const QList<QByteArray> lines = content.split('\n');
    if (lines.isEmpty() || lines.first() != kReportMagic) {
        return fail(QStringLiteral("not a fatal signal report: ") + filePath);
    }
    FatalSignalReport report;
    report.filePath = filePath;
    bool inFrames = false;
    bool haveSignal = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines.at(i));
        if (inFrames) {
            if (!line.trimmed().isEmpty()) {
                report.frames.append(line.trimmed());
            }
            continue;
        }
        if (line == QLatin1String("frames:")) {
            inFrames = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            continue;
        }
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("signal")) {
            bool ok = false;
            report.signal = value.toInt(&ok);
            haveSignal = ok && report.signal > 0;
        } else if (key == QLatin1String("time")) {
            bool ok = false;
            const qint64 seconds = value.toLongLong(&ok);
            if (ok) {
                report.time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
            }
        } else if (key == QLatin1String("release")) {
            report.release = value;
        } else if (key == QLatin1String("terminate")) {
            report.terminateMessage = value;
        }
    }
    if (!haveSignal) {
        return fail(QStringLiteral("the report names no signal: ") + filePath);
    }
    if (!report.time.isValid()) {
        report.time = QFileInfo(filePath).lastModified().toUTC();
    }
    report.signalName = fatalSignalName(report.signal);
    return report;
}

QString fatalSignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return QStringLiteral("SIGSEGV");
        case SIGBUS:
            return QStringLiteral("SIGBUS");
        case SIGILL:
            return QStringLiteral("SIGILL");
        case SIGFPE:
            return QStringLiteral("SIGFPE");
        case SIGABRT:
            return QStringLiteral("SIGABRT");
        default:
            return QStringLiteral("signal ") + QString::number(signal);
    }
}

CrashEvent crashEventFromFatalReport(const FatalSignalReport& report) {
    CrashEvent event;
    event.level = QStringLiteral("fatal");
    event.timestamp = report.time;
    event.release = report.release;
    CrashException exception;
    exception.type = report.signalName;
    exception.value = QStringLiteral("Fatal signal ") + QString::number(report.signal) + QStringLiteral(" (") +
                      report.signalName + u')';
    if (!report.terminateMessage.isEmpty()) {
        exception.value += QStringLiteral(": ") + report.terminateMessage;
    }
    // "/path/lib.so(function+0x12) [0x7f...]"; the platform writes the innermost frame first.
    for (auto it = report.frames.crbegin(); it != report.frames.crend(); ++it) {
        const QString& line = *it;
        CrashFrame frame;
        const qsizetype open = line.indexOf(u'(');
        const QString path = (open >= 0 ? line.left(open) : line.section(u' ', 0, 0)).trimmed();
        frame.absolutePath = path;
        frame.fileName = QFileInfo(path).fileName();
        if (open >= 0) {
            const qsizetype close = line.indexOf(u')', open);
            QString symbol = line.mid(open + 1, close > open ? close - open - 1 : -1);
            const qsizetype plus = symbol.indexOf(u'+');
            frame.function = plus >= 0 ? symbol.left(plus) : symbol;
        }
        frame.inApp = isOwnModule(frame.fileName);
        exception.frames.append(frame);
    }
    event.exceptions.append(exception);
    return event;
}

}  // namespace calvora
