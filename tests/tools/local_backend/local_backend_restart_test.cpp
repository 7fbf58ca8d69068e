// Data outlives the server: an in-process restart, and the real program stopped by
// SIGTERM and SIGINT keeps every write it answered.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

#include "local_backend_test_support.h"

namespace calvora::local_backend::testing {
namespace {

QString backendProgram() {
    return QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("bin/calvora-local-backend"));
}

// The real program on a free port; the port is read from its first line.
class BackendProcess {
public:
    BackendProcess(const QString& databasePath, const QStringList& extraArguments = {},
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        process_.setProcessEnvironment(environment);
        process_.start(backendProgram(), QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                                     QStringLiteral("--db"), databasePath} +
                                             extraArguments);
        if (!process_.waitForStarted(10000))
            return;
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/api/v1)"));
        while (baseUrl_.isEmpty() && process_.state() == QProcess::Running && process_.waitForReadyRead(10000)) {
            output_ += QString::fromUtf8(process_.readAllStandardOutput());
            const auto match = listening.match(output_);
            if (match.hasMatch())
                baseUrl_ = match.captured(1);
        }
    }
    ~BackendProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    const QString& baseUrl() const { return baseUrl_; }
    // Sends the signal and waits for the program to end; true when it ended on its own with code 0.
    bool stopWith(int signalNumber) {
        ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
        if (!process_.waitForFinished(10000))
            return false;
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    int waitForExit() {
        process_.waitForFinished(10000);
        return process_.exitCode();
    }
    QString output() { return output_ + QString::fromUtf8(process_.readAllStandardOutput()); }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    QString output_;
    QString baseUrl_;
};

TEST(LocalBackendRestartTest, InProcessRestartKeepsRecordsAndSessions) {
    BackendFixture backend;
    ASSERT_TRUE(backend.ok());
    const QString token = backend.createOwnerWithCompany(QStringLiteral("owner@a.test"), QStringLiteral("Alpha"));
    const HttpResult created = backend.client().post(QStringLiteral("/clients"), {{"name", "Kept"}}, token);
    ASSERT_EQ(created.status, 201);

    ASSERT_TRUE(backend.restart());
    const HttpResult read =
        backend.client().get(QStringLiteral("/clients/%1").arg(created.body["data"]["id"].get<qint64>()), token);
    ASSERT_EQ(read.status, 200) << read.raw.toStdString();
    EXPECT_EQ(read.body["data"], created.body["data"]);
    const HttpResult next = backend.client().post(QStringLiteral("/clients"), {{"name", "Next"}}, token);
    EXPECT_GT(next.body["data"]["id"].get<qint64>(), created.body["data"]["id"].get<qint64>())
        << "ids are never reused";
}

TEST(LocalBackendRestartTest, ProgramStopsCleanlyOnSignalsWithoutLosingWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("nested/dir/data.db"));
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CALVORA_DEMO_EMAIL"), QStringLiteral("demo@example.test"));
    environment.insert(QStringLiteral("CALVORA_DEMO_PASSWORD"), QStringLiteral("demo-password-1"));

    qint64 recordId = 0;
    {
        BackendProcess program(database, {QStringLiteral("--seed-demo")}, environment);
        ASSERT_FALSE(program.baseUrl().isEmpty()) << program.output().toStdString() << program.errors().toStdString();
        BackendClient client(program.baseUrl());
        const HttpResult login = client.post(QStringLiteral("/auth/login"),
                                             {{"email", "demo@example.test"}, {"password", "demo-password-1"}});
        ASSERT_EQ(login.status, 200) << login.raw.toStdString();
        const QString token = QString::fromStdString(login.body["data"]["token"]);
        EXPECT_EQ(login.body["data"]["user"]["company"]["user_role"], "owner");
        const HttpResult created =
            client.post(QStringLiteral("/projects"), {{"name", "Written before SIGTERM"}}, token);
        ASSERT_EQ(created.status, 201);
        recordId = created.body["data"]["id"];
        EXPECT_TRUE(program.stopWith(SIGTERM)) << program.output().toStdString();
        EXPECT_TRUE(program.output().contains(QStringLiteral("stopped")));
    }
    {
        // Seeding again finds the demo company and changes nothing.
        BackendProcess program(database, {QStringLiteral("--seed-demo")}, environment);
        ASSERT_FALSE(program.baseUrl().isEmpty());
        EXPECT_TRUE(program.output().contains(QStringLiteral("already present")));
        BackendClient client(program.baseUrl());
        const HttpResult login = client.post(QStringLiteral("/auth/login"),
                                             {{"email", "demo@example.test"}, {"password", "demo-password-1"}});
        const QString token = QString::fromStdString(login.body["data"]["token"]);
        const HttpResult read = client.get(QStringLiteral("/projects/%1").arg(recordId), token);
        ASSERT_EQ(read.status, 200);
        EXPECT_EQ(read.body["data"]["name"], "Written before SIGTERM");
        EXPECT_EQ(client.get(QStringLiteral("/user/companies"), token).body["data"]["companies"].size(), 1u);
        EXPECT_TRUE(program.stopWith(SIGINT));
    }
}

TEST(LocalBackendRestartTest, SeedRefusesWithoutCredentialsInTheEnvironment) {
    QTemporaryDir dir;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("CALVORA_DEMO_EMAIL"));
    environment.remove(QStringLiteral("CALVORA_DEMO_PASSWORD"));
    BackendProcess program(dir.filePath(QStringLiteral("data.db")), {QStringLiteral("--seed-demo")}, environment);
    EXPECT_TRUE(program.baseUrl().isEmpty()) << "it does not start";
    EXPECT_EQ(program.waitForExit(), 2);
    const QString errors = program.errors();
    EXPECT_TRUE(errors.contains(QStringLiteral("CALVORA_DEMO_EMAIL"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("CALVORA_DEMO_PASSWORD"))) << errors.toStdString();
}

}  // namespace
}  // namespace calvora::local_backend::testing
