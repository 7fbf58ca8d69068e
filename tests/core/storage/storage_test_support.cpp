#include "core/storage/storage_test_support.h"

#include <algorithm>

#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace calvora::storage_test {

namespace {
QStringList capturedLogLines;

void captureLogLine(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedLogLines.append(message);
}
}  // namespace

QString childProgram() {
    return QString::fromUtf8(CALVORA_STORAGE_TEST_CHILD);
}

QStringList childTestArguments(const QString& testName) {
    return {QStringLiteral("--gtest_filter=") + testName};
}

ChildResult runChildTest(const QString& testName, const QProcessEnvironment& environment, const QStringList& wrapper,
                         int timeoutMs) {
    QStringList command = wrapper;
    command.append(childProgram());
    command.append(childTestArguments(testName));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.takeFirst(), command);
    ChildResult result;
    if (!process.waitForStarted(timeoutMs)) {
        result.output = process.errorString().toUtf8();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        result.output = process.readAll();
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = process.readAll();
    return result;
}

QStringList filesContaining(const QString& directory, const QByteArray& needle) {
    QStringList hits;
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) {
            hits.append(path);
        }
    }
    return hits;
}

LogCapture::LogCapture() {
    capturedLogLines.clear();
    m_previous = qInstallMessageHandler(&captureLogLine);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
}

const QStringList& LogCapture::lines() const {
    return capturedLogLines;
}

int LogCapture::count(const QString& needle) const {
    return static_cast<int>(std::count_if(capturedLogLines.cbegin(), capturedLogLines.cend(),
                                          [&](const QString& line) { return line.contains(needle); }));
}

}  // namespace calvora::storage_test
