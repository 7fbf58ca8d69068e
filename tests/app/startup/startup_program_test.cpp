// The real program against the local stand-in backend: started on the offscreen platform,
// it runs its whole start-up and shows the sign-in page without a stored session, and with
// a stored session it reaches the backend and goes home. The start-up and the root view
// write their steps to the debug log, which the test reads.

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <unistd.h>

#include "support/qt_printers.h"

namespace {

constexpr int kKeyringUnusable = 77;

QString binary(const QString& relative) {
    return QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(relative);
}

// Home, XDG directories and the runtime directory inside `root`; no display, no session bus
// and no keyring of the caller.
QProcessEnvironment isolatedEnvironment(const QString& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "CALVORA_API_BASE_URL",
                             "CALVORA_CRASH_REPORT_DSN", "QT_LOGGING_RULES"}) {
        environment.remove(QString::fromLatin1(name));
    }
    const QDir dir(root);
    const struct {
        const char* variable;
        const char* folder;
    } places[] = {{"HOME", "home"},
                  {"XDG_CONFIG_HOME", "home/.config"},
                  {"XDG_DATA_HOME", "home/.local/share"},
                  {"XDG_CACHE_HOME", "home/.cache"},
                  {"XDG_RUNTIME_DIR", "run"}};
    for (const auto& place : places) {
        const QString path = dir.filePath(QString::fromLatin1(place.folder));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(place.variable), path);
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("calvora.startup.debug=true;calvora.root.debug=true"));
    return environment;
}

// A process in a group of its own, so that a wrapper and everything it started end together.
class GroupProcess {
public:
    GroupProcess() {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    }
    ~GroupProcess() { stop(); }

    void start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
        process_.setProcessEnvironment(environment);
        process_.start(program, arguments);
        process_.waitForStarted(5000);
    }

    // Reads the output until it contains `needle` (true) or `timeoutMs` pass or the process ends.
    bool waitForOutput(const QString& needle, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!output_.contains(needle)) {
            if (clock.elapsed() > timeoutMs || process_.state() == QProcess::NotRunning) {
                output_ += QString::fromUtf8(process_.readAll());
                return output_.contains(needle);
            }
            process_.waitForReadyRead(100);
            output_ += QString::fromUtf8(process_.readAll());
        }
        return true;
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning) {
            return;
        }
        const qint64 group = process_.processId();
        if (group > 0) {
            ::kill(-pid_t(group), SIGTERM);
        }
        if (!process_.waitForFinished(5000) && group > 0) {
            ::kill(-pid_t(group), SIGKILL);
            process_.waitForFinished(5000);
        }
        output_ += QString::fromUtf8(process_.readAll());
    }

    int exitCode() const { return process_.exitCode(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    const QString& output() const { return output_; }

private:
    QProcess process_;
    QString output_;
};

// The lines of `output` that carry one of `tags`, in their order.
QStringList taggedLines(const QString& output, const QStringList& tags) {
    QStringList lines;
    for (const QString& line : output.split(u'\n')) {
        for (const QString& tag : tags) {
            const qsizetype at = line.indexOf(tag);
            if (at >= 0) {
                lines.append(line.mid(at).trimmed());
                break;
            }
        }
    }
    return lines;
}

class StartupProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        environment = isolatedEnvironment(root.path());
        password = QStringLiteral("Pw-") + QUuid::createUuid().toString(QUuid::Id128);
        QProcessEnvironment backendEnvironment = environment;
        backendEnvironment.insert(QStringLiteral("CALVORA_DEMO_EMAIL"), QString::fromLatin1(kEmail));
        backendEnvironment.insert(QStringLiteral("CALVORA_DEMO_PASSWORD"), password);
        backend.start(binary(QStringLiteral("bin/calvora-local-backend")),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                       QDir(root.path()).filePath(QStringLiteral("backend.sqlite")), QStringLiteral("--seed-demo")},
                      backendEnvironment);
        ASSERT_TRUE(backend.waitForOutput(QStringLiteral("listening on"), 10000)) << backend.output().toStdString();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("(http://127\\.0\\.0\\.1:\\d+/api/v1)")).match(backend.output());
        ASSERT_TRUE(match.hasMatch()) << backend.output().toStdString();
        apiBase = match.captured(1);
        environment.insert(QStringLiteral("CALVORA_API_BASE_URL"), apiBase);
    }

    // Signs in on the backend as the demo owner: the token and the user's id.
    std::optional<std::pair<QString, QString>> signIn() {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(apiBase + QStringLiteral("/auth/login")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("email"), QString::fromLatin1(kEmail)},
                                                          {QStringLiteral("password"), password}})
                                    .toJson(QJsonDocument::Compact);
        QNetworkReply* reply = network.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject data =
            QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
        reply->deleteLater();
        const QString token = data.value(QStringLiteral("token")).toString();
        const QJsonValue id = data.value(QStringLiteral("user")).toObject().value(QStringLiteral("id"));
        const QString userId = id.isString() ? id.toString() : QString::number(id.toInteger());
        if (token.isEmpty() || userId.isEmpty()) {
            return std::nullopt;
        }
        return std::pair{token, userId};
    }

    static constexpr const char* kEmail = "owner@calvora.test";
    QTemporaryDir root;
    QProcessEnvironment environment;
    QString password;
    QString apiBase;
    GroupProcess backend;
};

TEST_F(StartupProgramTest, StartsEveryServiceInOrderAndShowsTheSignInPageWithoutAStoredSession) {
    GroupProcess program;
    program.start(binary(QStringLiteral("bin/tovrel_app")), {}, environment);
    ASSERT_TRUE(program.waitForOutput(QStringLiteral("[Root] Location: /auth/login"), 20000))
        << program.output().toStdString();
    EXPECT_TRUE(program.running()) << "the program stays up on the sign-in page";
    program.stop();

    const QStringList startup = taggedLines(program.output(), {QStringLiteral("[Startup]")});
    const QStringList expected{
        QStringLiteral("[Startup] Parallel init (firebase=true)..."),
        QStringLiteral("[Startup] AppInfo OK"),
        QStringLiteral("[Startup] PreloadTheme OK"),
        QStringLiteral("[Startup] FacilityScopeCache OK"),
        QStringLiteral("[Startup] ProjectFacilityPreferenceCache OK"),
        QStringLiteral("[Startup] Firebase OK"),
        QStringLiteral("[Startup] Iniciando BadgeService..."),
        QStringLiteral("[Startup] BadgeService OK"),
        QStringLiteral("[Startup] Root view running"),
    };
    EXPECT_EQ(startup, expected) << program.output().toStdString();
    const QStringList rootLines = taggedLines(
        program.output(),
        {QStringLiteral("[Root] Session"), QStringLiteral("[Root] Splash"), QStringLiteral("[Root] Location: /auth")});
    EXPECT_EQ(rootLines,
              (QStringList{"[Root] Session: signed out", "[Root] Splash removed", "[Root] Location: /auth/login"}))
        << program.output().toStdString();
}

TEST_F(StartupProgramTest, AStoredSessionIsRestoredFromTheBackendAndGoesHome) {
    const QString dbusRunSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyringDaemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbusRunSession.isEmpty() || keyringDaemon.isEmpty()) {
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
    }
    const std::optional<std::pair<QString, QString>> session = signIn();
    ASSERT_TRUE(session) << "the backend did not sign the demo owner in";
    QProcessEnvironment withSession = environment;
    withSession.insert(QStringLiteral("CALVORA_TEST_SESSION_TOKEN"), session->first);
    withSession.insert(QStringLiteral("CALVORA_TEST_SESSION_USER_ID"), session->second);
    // A keyring of this session only holds the session; the program then starts in it.
    const QString script =
        QStringLiteral(
            "printf %s calvora-throwaway | \"$1\" --unlock --components=secrets >/dev/null 2>&1 || exit %1\n"
            "\"$2\" >/dev/null 2>&1 || exit %1\n"
            "exec \"$3\"\n")
            .arg(kKeyringUnusable);
    GroupProcess program;
    program.start(
        dbusRunSession,
        {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), keyringDaemon,
         binary(QStringLiteral("tests/store_session_token")), binary(QStringLiteral("bin/tovrel_app"))},
        withSession);
    const bool home = program.waitForOutput(QStringLiteral("[Root] Location: /dashboard"), 25000);
    if (!home && !program.running() && program.exitCode() == kKeyringUnusable) {
        GTEST_SKIP() << "no throwaway keyring could be started here";
    }
    ASSERT_TRUE(home) << program.output().toStdString();
    program.stop();
    const QStringList rootLines =
        taggedLines(program.output(), {QStringLiteral("[Root] Session"), QStringLiteral("[Root] Splash")});
    ASSERT_FALSE(rootLines.isEmpty());
    EXPECT_EQ(rootLines.first(), QStringLiteral("[Root] Session: authenticated")) << program.output().toStdString();
    EXPECT_FALSE(program.output().contains(session->first)) << "the token never reaches the log";
}

}  // namespace
