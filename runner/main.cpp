// The desktop runner: opens the main window "Calvora", starts the engine on the
// application library in the "data" directory beside the program, and runs the event
// loop until the window is closed.

#include <QApplication>
#include <QByteArray>
#include <QDir>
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

}  // namespace

int main(int argc, char** argv) {
    using namespace calvora::runner;

    QString reason;
    if (!displayAvailable(argc, argv, &reason)) {
        return failStart(reason);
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
    project.directory = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    // QApplication has taken its own options out of argv; the rest is the application's.
    for (int i = 1; i < argc; ++i) {
        project.arguments.append(QByteArray(argv[i]));
    }

    QString error;
    const auto library = EngineLibrary::load(project.directory, &error);
    if (!library) {
        return failStart(error);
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
