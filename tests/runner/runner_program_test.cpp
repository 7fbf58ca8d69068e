#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString programPath() {
    return QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("bin/tovrel_app"));
}

struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString err;
};

ProgramRun runProgram(const QString& program, const QProcessEnvironment& env) {
    // Keeps Qt's own notes about the runtime directory out of what the program says.
    QTemporaryDir runtime;
    auto withRuntime = env;
    withRuntime.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(withRuntime);
    process.start(program, {});
    ProgramRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(RunnerProgramTest, MissingApplicationLibraryEndsWithCodeOneAndOneLineNamingIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("tovrel_app"));
    ASSERT_TRUE(QFile::copy(programPath(), copy));
    QFile::setPermissions(copy, QFile::permissions(programPath()));
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    ProgramRun missing = runProgram(copy, env);
    EXPECT_EQ(missing.status, QProcess::NormalExit);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("app.so"))) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("tovrel_app: "))) << missing.err.toStdString();
    EXPECT_EQ(missing.err.trimmed().count(QLatin1Char('\n')), 0) << "one line";

    // A file that is no library at all.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    QFile broken(dir.filePath(QStringLiteral("data/app.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    ProgramRun bad = runProgram(copy, env);
    EXPECT_EQ(bad.status, QProcess::NormalExit);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("tovrel_app: "))) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains(QStringLiteral("app.so")));
}

TEST(RunnerProgramTest, NoDisplayEndsWithCodeOneAndAMessage) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ProgramRun run = runProgram(programPath(), env);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no display"))) << run.err.toStdString();

    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    ProgramRun unreachable = runProgram(programPath(), env);
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_TRUE(unreachable.err.contains(QStringLiteral(":987"))) << unreachable.err.toStdString();
}

}  // namespace
