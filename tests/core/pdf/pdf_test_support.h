#pragma once

// Helpers of the PDF tests: the shipped fonts, outside PDF readers, and the debug log.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace calvora::testing {

// The data directory of the build, where the shipped fonts are copied.
inline QString buildDataDirectory() {
    return qEnvironmentVariable("CALVORA_BINARY_DIR") + QStringLiteral("/bin/data");
}

// Runs a poppler tool on a file and gives its standard output; empty when it failed.
inline QString runPdfTool(const QString& tool, QStringList arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Collects the debug log while alive.
class PdfLogCapture {
public:
    PdfLogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler(&PdfLogCapture::handle);
    }
    ~PdfLogCapture() { qInstallMessageHandler(previous_); }
    PdfLogCapture(const PdfLogCapture&) = delete;
    PdfLogCapture& operator=(const PdfLogCapture&) = delete;

    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

}  // namespace calvora::testing
