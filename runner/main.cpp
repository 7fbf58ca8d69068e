// The desktop runner: opens the main window "Calvora", starts the engine on the
// application library in the "data" directory beside the program, and runs the event
// loop until the window is closed.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>

#include <cstdio>

#include "display_check.h"
#include "engine_library.h"
#include "engine_window.h"
#include "runner_version.h"

namespace {

int failStart(const QString& reason) {
    std::fprintf(stderr, "tovrel_app: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

// The "data" directory beside the program file.
QString dataDirectory(const char* argv0) {
    QFileInfo self(QStringLiteral("/proc/self/exe"));
    QString program = self.exists() ? self.canonicalFilePath() : QString();
    if (program.isEmpty()) {
        program = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    }
    return QDir(QFileInfo(program).absolutePath()).filePath(QStringLiteral("data"));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace calvora::runner;

    QString reason;
    if (!displayAvailable(argc, argv, &reason)) {
        return failStart(reason);
    }

    // The library is looked for before Qt starts, so a broken installation says only
    // what is wrong with it.
    QString error;
    const auto library = EngineLibrary::load(dataDirectory(argv[0]), &error);
    if (!library) {
        return failStart(error);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral(CALVORA_PRODUCT_NAME));
    QApplication::setApplicationDisplayName(QStringLiteral(CALVORA_PRODUCT_NAME));
    QApplication::setOrganizationDomain(QStringLiteral(CALVORA_COMPANY_NAME));
    QApplication::setApplicationVersion(QStringLiteral(CALVORA_PRODUCT_VERSION));
    application.setProperty("packageName", QStringLiteral(CALVORA_INTERNAL_NAME));
    // The main window decides when the program ends, after the engine is shut down.
    QApplication::setQuitOnLastWindowClosed(false);

    EngineProject project;
    project.directory = dataDirectory(argv[0]);
    // QApplication has taken its own options out of argv; the rest is the application's.
    for (int i = 1; i < argc; ++i) {
        project.arguments.append(QByteArray(argv[i]));
    }

    int exitCode = 1;
    {
        EngineWindow window(library->api(), project);
        if (!window.create(QStringLiteral(CALVORA_PRODUCT_NAME), {10, 10}, {1280, 720})) {
            return failStart(QStringLiteral("the application engine could not be started"));
        }
        window.setQuitOnClose(true);
        exitCode = QApplication::exec();
    }
    return exitCode;
}
