#include "app/startup/startup_log.h"

namespace calvora {

Q_LOGGING_CATEGORY(lcStartup, "calvora.startup")

namespace {

std::function<void(const QString&)>& startupLogSink() {
    static std::function<void(const QString&)> sink;
    return sink;
}

}  // namespace

QString startupWarningSign() {
    return QStringLiteral("\u26A0\uFE0F");
}

void logStartup(const QString& message) {
    qCDebug(lcStartup).noquote() << message;
    if (startupLogSink()) {
        startupLogSink()(message);
    }
}

void logStartupWarning(const QString& message) {
    const QString line = startupWarningSign() + u' ' + message;
    qCDebug(lcStartup).noquote() << line;
    if (startupLogSink()) {
        startupLogSink()(line);
    }
}

void setStartupLogSink(std::function<void(const QString& line)> sink) {
    startupLogSink() = std::move(sink);
}

}  // namespace calvora
