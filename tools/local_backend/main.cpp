// calvora-local-backend --port N --db FILE [--seed-demo]
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "local_backend/demo_seed.h"
#include "local_backend/local_backend_server.h"
#include "local_backend/termination_signals.h"

using namespace calvora::local_backend;

namespace {

void printLine(FILE* stream, const QString& text) {
    std::fprintf(stream, "calvora-local-backend: %s\n", qPrintable(text));
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
    TerminationSignals::blockInProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("calvora-local-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Calvora REST backend on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (default 8787; 0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("8787"));
    const QCommandLineOption dbOption(QStringLiteral("db"),
                                      QStringLiteral("SQLite file of the data (created on first start)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption seedOption(QStringLiteral("seed-demo"),
                                        QStringLiteral("Create the demo company once; its owner's sign-in comes from "
                                                       "CALVORA_DEMO_EMAIL and CALVORA_DEMO_PASSWORD."));
    parser.addOption(portOption);
    parser.addOption(dbOption);
    parser.addOption(seedOption);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        printLine(stderr, QStringLiteral("--port must be a number from 0 to 65535."));
        return 2;
    }
    const QString databasePath = parser.value(dbOption);
    if (databasePath.isEmpty()) {
        printLine(stderr, QStringLiteral("--db FILE is required."));
        return 2;
    }

    LocalBackendOptions options;
    options.databasePath = databasePath;
    options.port = static_cast<quint16>(port);
    LocalBackendServer server(options);
    QString error;
    if (!server.openDatabase(&error)) {
        printLine(stderr, QStringLiteral("cannot open the database %1: %2").arg(databasePath, error));
        return 1;
    }
    if (parser.isSet(seedOption)) {
        const DemoSeedOutcome outcome =
            seedDemo(server.database(), server.accounts(), qEnvironmentVariable(kDemoEmailVariable),
                     qEnvironmentVariable(kDemoPasswordVariable));
        if (outcome.result == DemoSeedResult::Refused) {
            printLine(stderr, outcome.message);
            return 2;
        }
        printLine(stdout, outcome.message);
    }
    if (!server.start(&error)) {
        printLine(stderr, error);
        return 1;
    }
    printLine(stdout, QStringLiteral("listening on %1 (database %2)").arg(server.baseUrl(), databasePath));

    TerminationSignals signalWatcher;
    if (!signalWatcher.isWatching())
        printLine(stderr, QStringLiteral("cannot watch SIGINT/SIGTERM; stop with SIGKILL."));
    QObject::connect(&signalWatcher, &TerminationSignals::terminationRequested, &app, [](int signalNumber) {
        printLine(stdout, QStringLiteral("signal %1 received, stopping").arg(signalNumber));
        QCoreApplication::quit();
    });
    const int code = QCoreApplication::exec();
    server.stop();
    printLine(stdout, QStringLiteral("stopped"));
    return code;
}
