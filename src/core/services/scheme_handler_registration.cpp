#include "core/services/scheme_handler_registration.h"

#include "core/services/services_log.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace calvora {

QString SchemeHandlerRegistration::quoteExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument) {
        if (reserved.contains(c)) {
            needsQuotes = true;
            break;
        }
    }
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('%')) {
            quoted += QLatin1String("%%");
        } else if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                                   c == QLatin1Char('\\'))) {
            quoted += QLatin1Char('\\');
            quoted += c;
        } else {
            quoted += c;
        }
    }
    if (needsQuotes) {
        quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // The string-value escape of the file format applies on top of the quoting rule.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    quoted.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    quoted.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return quoted;
}

QString SchemeHandlerRegistration::desktopEntryText(const QString& executable) {
    QString text;
    text += QLatin1String("[Desktop Entry]\n");
    text += QLatin1String("Type=Application\n");
    text += QLatin1String("Name=Calvora\n");
    text += QLatin1String("Exec=") + quoteExecArgument(executable) + QLatin1String(" %u\n");
    text += QLatin1String("Icon=calvora\n");
    text += QLatin1String("Terminal=false\n");
    text += QLatin1String("NoDisplay=true\n");
    text += QLatin1String("MimeType=") + QLatin1String(kMimeType) + QLatin1String(";\n");
    return text;
}

bool SchemeHandlerRegistration::registerHandler(const QString& executable, const QString& applicationsDirectory,
                                                bool setAsDefault) {
    const QString directory = applicationsDirectory.isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                                  : applicationsDirectory;
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        logServicesWarning(QStringLiteral("No applications directory to register the link handler in"));
        return false;
    }
    const QString path = QDir(directory).filePath(QLatin1String(kDesktopFileName));
    const QByteArray wanted = desktopEntryText(executable).toUtf8();
    QFile existing(path);
    const bool unchanged = existing.open(QIODevice::ReadOnly) && existing.readAll() == wanted;
    existing.close();
    if (!unchanged) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(wanted) != wanted.size() || !file.commit()) {
            logServicesWarning(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + file.errorString());
            return false;
        }
    }
    if (setAsDefault) {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (!xdgMime.isEmpty()) {
            QProcess::startDetached(
                xdgMime, {QStringLiteral("default"), QLatin1String(kDesktopFileName), QLatin1String(kMimeType)});
        }
    }
    return true;
}

}  // namespace calvora
