#include "core/services/deep_link_service.h"
#include "core/services/link_instance_channel.h"
#include "core/services/scheme_handler_registration.h"

#include "core/async/run_task.h"
#include "core/router/router.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <QLoggingCategory>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

// Records where the service navigated; starts at a given location.
class RecordingNavigator final : public DeepLinkNavigator {
public:
    QString location = QStringLiteral("/dashboard");
    QStringList visited;
    QString currentLocation() const override { return location; }
    void go(const QString& target) override {
        visited << target;
        location = target;
    }
};

// Stands in for the route names' legacy rewrite: "/projects/<digits>" is an old link.
QString rewriteForTest(const QString& location) {
    static const QRegularExpression old(QStringLiteral("^/projects/(\\d+)(\\?.*)?$"));
    const auto match = old.match(location);
    return match.hasMatch() ? QStringLiteral("/projects/detail/") + match.captured(1) + match.captured(2) : location;
}

TEST(DeepLinkTargets, LinksBecomeRouterLocations) {
    struct Case {
        const char* link;
        const char* target;
    };
    const std::vector<Case> cases{
        {"tovrel://projects/12", "/projects/detail/12"},
        {"tovrel://dashboard/", "/dashboard"},
        {"tovrel:projects", "/projects"},
        {"tovrel://dashboard", "/dashboard"},
        {"tovrel://clients/detail/5?tab=files", "/clients/detail/5?tab=files"},
        {"tovrel:///quotes//7/", "/quotes/7"},
        {"https://app.example.com/quotes//7/", "/quotes/7"},
        {"https://app.example.com", "/"},
        {"https://app.example.com/projects/12?tab=files", "/projects/detail/12?tab=files"},
        {"https://app.example.com///a////b//", "/a/b"},
        {"tovrel://search?q=a%20b%26c", "/search?q=a%20b%26c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeepLinkService::targetForLink(QUrl(QString::fromUtf8(c.link)), rewriteForTest),
                  QString::fromUtf8(c.target))
            << c.link;
    }
}

TEST(DeepLinkService, NavigatesOnceAndSkipsTheCurrentLocation) {
    auto navigator = std::make_shared<RecordingNavigator>();
    DeepLinkSource source;
    DeepLinkService service(navigator, &source, rewriteForTest);
    service.initialize();
    emit source.linkReceived(QUrl(QStringLiteral("tovrel://projects/12?tab=files")));
    emit source.linkReceived(QUrl(QStringLiteral("tovrel://projects/detail/12?tab=files")));  // already there
    emit source.linkReceived(QUrl(QStringLiteral("tovrel://projects/detail/12?tab=notes")));  // another query
    EXPECT_EQ(navigator->visited, (QStringList{QStringLiteral("/projects/detail/12?tab=files"),
                                               QStringLiteral("/projects/detail/12?tab=notes")}));
    emit source.streamError(QStringLiteral("broken"));  // logged; the subscription goes on
    emit source.linkReceived(QUrl(QStringLiteral("tovrel://calendar")));
    EXPECT_EQ(navigator->visited.size(), 3);
    service.dispose();
    emit source.linkReceived(QUrl(QStringLiteral("tovrel://quotes")));
    EXPECT_EQ(navigator->visited.size(), 3);
}

QStringList g_deepLinkLog;
void collectDeepLinkLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_deepLinkLog.append(message);
}

TEST(DeepLinkService, LogNamesWhereALinkLeadsButNeverItsQuery) {
    QLoggingCategory::setFilterRules(QStringLiteral("DeepLink.debug=true"));
    g_deepLinkLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&collectDeepLinkLog);
    auto navigator = std::make_shared<RecordingNavigator>();
    DeepLinkSource source;
    DeepLinkService service(navigator, &source, rewriteForTest);
    service.initialize();
    emit source.linkReceived(QUrl(QStringLiteral("tovrel://auth/callback?token=s3cr3t-token&state=abc")));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(navigator->visited.size(), 1);
    EXPECT_TRUE(navigator->visited.first().contains(QStringLiteral("s3cr3t-token"))) << "the link still arrives whole";
    ASSERT_FALSE(g_deepLinkLog.isEmpty());
    EXPECT_TRUE(g_deepLinkLog.join(QLatin1Char('\n')).contains(QStringLiteral("/callback")));
    for (const QString& line : std::as_const(g_deepLinkLog)) {
        EXPECT_FALSE(line.contains(QStringLiteral("s3cr3t"))) << line.toStdString();
    }
}

TEST(DeepLinkService, CloudImportCountIsPublishedInsteadOfNavigating) {
    auto navigator = std::make_shared<RecordingNavigator>();
    auto announcer = std::make_shared<CloudFilesImported>();
    DeepLinkService service(navigator, nullptr, {}, announcer);
    QSignalSpy imported(announcer.get(), &CloudFilesImported::imported);
    service.handleDeepLink(QUrl(QStringLiteral("tovrel://files?cloud_files_imported=3")));
    service.handleDeepLink(QUrl(QStringLiteral("tovrel://files?cloud_files_imported=x")));
    ASSERT_EQ(imported.count(), 2);
    EXPECT_EQ(imported[0][0].toInt(), 3);
    EXPECT_EQ(imported[1][0].toInt(), 0);
    EXPECT_TRUE(navigator->visited.isEmpty());
}

TEST(DeepLinkService, RoutesThroughTheRouterReplacingTheStack) {
    std::vector<RouteEntry> routes;
    for (const char* path : {"/dashboard", "/projects", "/projects/detail/:id"}) {
        RouteEntry entry;
        entry.path = QString::fromLatin1(path);
        entry.builder = [](const RouteState&) -> QWidget* { return nullptr; };
        routes.push_back(std::move(entry));
    }
    RouterConfig config;
    config.table = std::make_shared<RouteTable>(std::move(routes));
    config.initialLocation = QStringLiteral("/dashboard");
    Router router(std::move(config));
    router.push(QStringLiteral("/projects"));
    DeepLinkService service(std::make_shared<RouterDeepLinkNavigator>(router), nullptr, rewriteForTest);
    service.handleDeepLink(QUrl(QStringLiteral("tovrel://projects/12?tab=files")));
    EXPECT_EQ(router.location(), QStringLiteral("/projects/detail/12?tab=files"));
    EXPECT_FALSE(router.canPop());  // replaced, not pushed
    QSignalSpy changed(&router, &Router::changed);
    service.handleDeepLink(QUrl(QStringLiteral("https://app.example.com/projects/12?tab=files")));
    EXPECT_EQ(changed.count(), 0);
}

// ---- single running copy --------------------------------------------------------------

class LinkChannelTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString socketPath() const { return dir.filePath(QStringLiteral("links")); }
};

TEST_F(LinkChannelTest, SecondStartHandsItsLinkToTheFirst) {
    LinkInstanceChannel first(socketPath());
    const QUrl ownLink(QStringLiteral("tovrel://dashboard"));
    ASSERT_EQ(runTask(first.claim({ownLink})), LinkInstanceChannel::Role::Primary);
    EXPECT_TRUE(first.isListening());

    auto navigator = std::make_shared<RecordingNavigator>();
    navigator->location = QStringLiteral("/splash");
    DeepLinkService service(navigator, &first);
    service.initialize();  // the first copy's own link is delivered now
    EXPECT_EQ(navigator->visited, QStringList{QStringLiteral("/dashboard")});

    LinkInstanceChannel second(socketPath());
    QSignalSpy secondLinks(&second, &DeepLinkSource::linkReceived);
    EXPECT_EQ(runTask(second.claim({QUrl(QStringLiteral("tovrel://projects/12"))})),
              LinkInstanceChannel::Role::HandedOver);
    EXPECT_FALSE(second.isListening());
    ASSERT_TRUE(runUntil([&] { return navigator->visited.size() == 2; }));
    EXPECT_EQ(navigator->visited.last(), QStringLiteral("/projects/12"));
    EXPECT_EQ(secondLinks.count(), 0);
}

TEST_F(LinkChannelTest, StaleSocketIsReplacedAndForeignFramesAreRefused) {
    {
        // A socket file left behind with nobody answering on it.
        QFile stale(socketPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    LinkInstanceChannel first(socketPath());
    ASSERT_EQ(runTask(first.claim({})), LinkInstanceChannel::Role::Primary);
    first.startDelivering();
    QSignalSpy received(&first, &DeepLinkSource::linkReceived);

    // Links of other schemes, relative text and garbage are dropped; ours pass.
    QLocalSocket peer;
    peer.connectToServer(socketPath());
    ASSERT_TRUE(peer.waitForConnected(2000));
    const QByteArray text = "file:///etc/passwd\nnot a link\n/relative\ntovrel://quotes/7\njavascript:alert(1)";
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(text.size()), frame.data());
    peer.write(frame + text);
    ASSERT_TRUE(runUntil([&] { return received.count() == 1 && peer.bytesAvailable() >= 2; }));
    EXPECT_EQ(received[0][0].toUrl(), QUrl(QStringLiteral("tovrel://quotes/7")));
    EXPECT_EQ(peer.readAll(), QByteArray("OK"));

    // A frame announcing more than the limit is cut off without an answer.
    QLocalSocket greedy;
    greedy.connectToServer(socketPath());
    ASSERT_TRUE(greedy.waitForConnected(2000));
    QByteArray huge(4, '\0');
    qToBigEndian<quint32>(quint32(LinkInstanceChannel::kMaxFrameBytes + 1), huge.data());
    greedy.write(huge);
    ASSERT_TRUE(runUntil([&] { return greedy.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(received.count(), 1);
}

TEST(LinkInstanceChannel, CommandLineLinksAreOnlyOurs) {
    const QList<QUrl> links = LinkInstanceChannel::linksFromArguments(
        {QStringLiteral("/usr/bin/tovrel_app"), QStringLiteral("--verbose"), QStringLiteral("tovrel://projects/3"),
         QStringLiteral("https://app.example.com/quotes/2"), QStringLiteral("file:///tmp/x"),
         QStringLiteral("report.pdf")});
    EXPECT_EQ(links, (QList<QUrl>{QUrl(QStringLiteral("tovrel://projects/3")),
                                  QUrl(QStringLiteral("https://app.example.com/quotes/2"))}));
}

TEST(LinkInstanceChannel, DefaultSocketLivesInThePrivateRuntimeDirectory) {
    const QString path = LinkInstanceChannel::defaultSocketPath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/calvora-links")));
    EXPECT_TRUE(QDir::isAbsolutePath(path));
}

// ---- scheme handler ---------------------------------------------------------------

TEST(SchemeHandlerRegistration, ExecArgumentsAreQuotedAsTheFormatRequires) {
    struct Case {
        const char* argument;
        const char* quoted;
    };
    const std::vector<Case> cases{
        {"/opt/calvora/tovrel_app", "/opt/calvora/tovrel_app"},
        {"/home/ana/My Apps/tovrel_app", "\"/home/ana/My Apps/tovrel_app\""},
        {"/opt/$HOME/a\"b", "\"/opt/\\\\$HOME/a\\\\\"b\""},
        {"/opt/100%/app", "/opt/100%%/app"},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SchemeHandlerRegistration::quoteExecArgument(QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.quoted))
            << c.argument;
    }
}

TEST(SchemeHandlerRegistration, WritesTheDesktopEntryDeclaringTheScheme) {
    QTemporaryDir dir;
    const QString applications = dir.filePath(QStringLiteral("applications"));
    ASSERT_TRUE(SchemeHandlerRegistration::registerHandler(QStringLiteral("/opt/Calvora Suite/tovrel_app"),
                                                           applications, false));
    QFile entry(QDir(applications).filePath(QStringLiteral("calvora.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/Calvora Suite/tovrel_app\" %u\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nMimeType=x-scheme-handler/tovrel;\n")));
    // The desktop's own parser reads it when one is installed.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess process;
        process.start(validator, {entry.fileName()});
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
}

}  // namespace
}  // namespace calvora
