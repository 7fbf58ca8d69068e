#include "platform/windows_update_service.h"

#include "core/async/run_task.h"
#include "core/network/scripted_http_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

const QByteArray kInstaller = QByteArray("MZ installer bytes ") + QByteArray(300 * 1024, 'i');

QByteArray sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The feed and the download host on one local server.
struct FeedFixture {
    QTemporaryDir dir;
    ScriptedHttpServer server;
    int feedStatus = 200;
    Json release;
    QByteArray served = kInstaller;  // what the download host sends
    std::vector<QUrl> opened;

    FeedFixture() {
        release = releaseFor("v2.5.0-build3", sha256Hex(kInstaller), kInstaller.size());
        server.setHandler([this](const ReceivedRequest& request) {
            if (request.path() == QStringLiteral("/repos/acme/desk/releases/latest")) {
                return feedStatus == 200 ? ScriptedReply::json(200, release)
                                         : ScriptedReply::json(feedStatus, Json{{"message", "nope"}});
            }
            if (request.path() == QStringLiteral("/downloads/Calvora-Setup.exe")) {
                return ScriptedReply::raw(200, served, "application/octet-stream");
            }
            return ScriptedReply::json(404, Json{{"message", "Not Found"}});
        });
    }

    Json releaseFor(const char* tag, const QByteArray& digest, qint64 size) const {
        Json asset = {
            {"name", "Calvora-Setup.exe"},
            {"browser_download_url", (server.baseUrl() + QStringLiteral("/downloads/Calvora-Setup.exe")).toStdString()},
            {"size", size}};
        if (!digest.isEmpty()) {
            asset["digest"] = "sha256:" + digest.toStdString();
        }
        return {{"tag_name", tag},
                {"body", "Notes"},
                {"html_url", "https://example.org/releases/tag"},
                {"assets", Json::array({asset})}};
    }

    UpdateServiceConfig config(const char* version = "2.5.0", const char* build = "2") {
        UpdateServiceConfig c;
        c.feedApiRoot = server.baseUrl();
        c.repositoryOwner = QStringLiteral("acme");
        c.repositoryName = QStringLiteral("desk");
        c.downloadPageUrl = QStringLiteral("https://example.org/download");
        c.installed = {QString::fromLatin1(version), QString::fromLatin1(build)};
        c.downloadDirectory = dir.filePath(QStringLiteral("updates"));
        c.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        return c;
    }
    int downloads() const {
        int n = 0;
        for (const ReceivedRequest& request : server.requests()) {
            n += request.path().startsWith(QStringLiteral("/downloads/")) ? 1 : 0;
        }
        return n;
    }
};

UpdateInfo availableInfo(const UpdateCheckResult& result) {
    const auto* available = std::get_if<UpdateAvailable>(&result);
    if (!available) {
        ADD_FAILURE() << "no update available";
        return {};
    }
    return available->info;
}

TEST(WindowsUpdateService, CheckReadsTheFeedAndKeepsItsResultAsState) {
    FeedFixture fixture;
    ProviderContainer container(ContainerOptions{.overrides = {windowsUpdateServiceProvider.overrideWith([&] {
                                                     return std::make_shared<WindowsUpdateService>(fixture.config());
                                                 })}});
    const WindowsUpdateService::State& initial = container.read(windowsUpdateServiceProvider);
    ASSERT_TRUE(initial.hasValue());
    EXPECT_FALSE(initial.value().has_value()) << "no check has run";

    std::vector<bool> loading;
    auto subscription = container.listen(
        windowsUpdateServiceProvider,
        [&](const auto&, const WindowsUpdateService::State& next) { loading.push_back(next.isLoading()); });
    const UpdateCheckResult result = runTask(container.notifier(windowsUpdateServiceProvider).checkForUpdate());
    const UpdateInfo info = availableInfo(result);
    EXPECT_EQ(info.tagName, QStringLiteral("2.5.0-build3"));
    EXPECT_EQ(info.body, QStringLiteral("Notes"));
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(container.read(windowsUpdateServiceProvider).value(), std::optional<UpdateCheckResult>(result));

    const ReceivedRequest& request = fixture.server.requests().first();
    EXPECT_EQ(request.header("Accept"), QByteArray("application/vnd.github+json"));
    EXPECT_EQ(request.header("User-Agent"), QByteArray("Tovrel-App"));
    EXPECT_TRUE(request.header("Authorization").isEmpty());
}

TEST(WindowsUpdateService, FeedAnswersBecomeResultsNeverFailures) {
    struct Case {
        int status;
        const char* version;
        const char* build;
        UpdateCheckResult expected;
    };
    const Case cases[] = {
        {200, "2.5.0", "3", NoUpdateAvailable{}},
        {200, "2.4.9", "99", UpdateAvailable{}},
        {404, "2.4.0", "0", NoUpdateAvailable{}},
        {403, "2.4.0", "0", UpdateCheckError{"Update check temporarily unavailable. Please try again later."}},
        {429, "2.4.0", "0", UpdateCheckError{"Update check temporarily unavailable. Please try again later."}},
        {500, "2.4.0", "0", UpdateCheckError{"Failed to check for updates (HTTP 500). Please try again later."}},
    };
    for (const Case& c : cases) {
        FeedFixture fixture;
        fixture.feedStatus = c.status;
        WindowsUpdateService service(fixture.config(c.version, c.build));
        const UpdateCheckResult result = runTask(service.checkForUpdate());
        if (std::holds_alternative<UpdateAvailable>(c.expected)) {
            EXPECT_TRUE(std::holds_alternative<UpdateAvailable>(result)) << c.status;
        } else {
            EXPECT_EQ(result, c.expected) << c.status << " " << c.version;
        }
    }
}

TEST(WindowsUpdateService, BrokenFeedsAndStallsGiveTheCheckErrorText) {
    struct Case {
        const char* label;
        ScriptedReply reply;
    };
    const Case cases[] = {
        {"not JSON", ScriptedReply::raw(200, "<html>", "text/html")},
        {"no tag", ScriptedReply::json(200, Json{{"assets", Json::array()}})},
        {"never answers", ScriptedReply::stall()},
    };
    for (const Case& c : cases) {
        ScriptedHttpServer server([&](const ReceivedRequest&) { return c.reply; });
        FeedFixture fixture;
        UpdateServiceConfig config = fixture.config();
        config.feedApiRoot = server.baseUrl();
        config.checkTimeout = 300ms;
        WindowsUpdateService service(config);
        const UpdateCheckResult result = runTask(service.checkForUpdate());
        const auto* error = std::get_if<UpdateCheckError>(&result);
        ASSERT_TRUE(error) << c.label;
        EXPECT_TRUE(error->message.startsWith(QStringLiteral("Error checking for updates: "))) << c.label;
        EXPECT_GT(error->message.size(), 30) << c.label << ": the cause follows";
    }

    // A release without an installer is no update, not an error.
    FeedFixture fixture;
    fixture.release["assets"] = Json::array({{{"name", "Calvora.zip"}, {"browser_download_url", "https://x/y.zip"}}});
    WindowsUpdateService service(fixture.config("1.0.0", "0"));
    EXPECT_EQ(runTask(service.checkForUpdate()), UpdateCheckResult(NoUpdateAvailable{}));
}

TEST(WindowsUpdateService, AMatchingDownloadIsKeptReportedAndReused) {
    FeedFixture fixture;
    WindowsUpdateService service(fixture.config("2.4.0", "0"));
    const UpdateInfo info = availableInfo(runTask(service.checkForUpdate()));
    std::vector<std::pair<qint64, qint64>> progress;

    const std::optional<QString> file = runTask(
        service.downloadUpdate(info, [&](qint64 received, qint64 total) { progress.emplace_back(received, total); }));
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, QDir(fixture.dir.filePath(QStringLiteral("updates")))
                         .absoluteFilePath(QStringLiteral("Calvora-2.5.0-build3-Setup.exe")));
    QFile written(*file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kInstaller);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (std::pair<qint64, qint64>{kInstaller.size(), kInstaller.size()}));
    EXPECT_TRUE(fixture.opened.empty());

    // A second attempt for the same release finds the complete file and sends nothing.
    EXPECT_EQ(runTask(service.downloadUpdate(info, {})), file);
    EXPECT_EQ(fixture.downloads(), 1);
}

TEST(WindowsUpdateService, AnUnverifiedInstallerIsNeverKeptAndTheDownloadPageOpens) {
    struct Case {
        const char* label;
        QByteArray digest;  // published
        QByteArray served;
        int expectedDownloads;
        const char* page;
    };
    const QByteArray tampered = QByteArray(kInstaller).replace(0, 2, "XX");
    const Case cases[] = {
        {"content differs from the digest", sha256Hex(kInstaller), tampered, 1, "https://example.org/releases/tag"},
        {"no digest published", QByteArray(), kInstaller, 0, "https://example.org/releases/tag"},
    };
    for (const Case& c : cases) {
        FeedFixture fixture;
        fixture.release = fixture.releaseFor("v2.5.0", c.digest, kInstaller.size());
        fixture.served = c.served;
        WindowsUpdateService service(fixture.config("2.4.0", "0"));
        const UpdateInfo info = availableInfo(runTask(service.checkForUpdate()));

        EXPECT_EQ(runTask(service.downloadUpdate(info, {})), std::nullopt) << c.label;
        EXPECT_EQ(fixture.downloads(), c.expectedDownloads) << c.label;
        EXPECT_FALSE(QFile::exists(service.installerPath(info))) << c.label;
        ASSERT_EQ(fixture.opened.size(), 1u) << c.label;
        EXPECT_EQ(fixture.opened.front(), QUrl(QString::fromLatin1(c.page)));
        EXPECT_FALSE(runTask(service.installUpdate(service.installerPath(info)))) << c.label;
    }

    // Without a page of the release, the maker's download page.
    FeedFixture fixture;
    fixture.release = fixture.releaseFor("v2.5.0", QByteArray(), kInstaller.size());
    fixture.release.erase("html_url");
    WindowsUpdateService service(fixture.config("2.4.0", "0"));
    runTask(service.downloadUpdate(availableInfo(runTask(service.checkForUpdate())), {}));
    ASSERT_EQ(fixture.opened.size(), 1u);
    EXPECT_EQ(fixture.opened.front(), QUrl(QStringLiteral("https://example.org/download")));
}

TEST(WindowsUpdateService, EarlierFilesAreReusedOnlyWhenComplete) {
    struct Case {
        const char* label;
        QByteArray onDisk;
        bool reused;
    };
    const Case cases[] = {
        {"complete", kInstaller, true},
        {"other length", kInstaller.left(100), false},
        {"same length, other content", QByteArray(kInstaller.size(), 'z'), false},
    };
    for (const Case& c : cases) {
        FeedFixture fixture;
        WindowsUpdateService service(fixture.config("2.4.0", "0"));
        const UpdateInfo info = availableInfo(runTask(service.checkForUpdate()));
        QDir().mkpath(QFileInfo(service.installerPath(info)).absolutePath());
        QFile earlier(service.installerPath(info));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(c.onDisk);
        earlier.close();

        const std::optional<QString> file = runTask(service.downloadUpdate(info, {}));
        ASSERT_TRUE(file) << c.label;
        EXPECT_EQ(fixture.downloads(), c.reused ? 0 : 1) << c.label;
        QFile result(*file);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll(), kInstaller) << c.label;
    }
}

TEST(WindowsUpdateService, FailedDownloadsGiveNothing) {
    FeedFixture fixture;
    WindowsUpdateService service(fixture.config("2.4.0", "0"));
    UpdateInfo info = availableInfo(runTask(service.checkForUpdate()));
    info.browserDownloadUrl = fixture.server.baseUrl() + QStringLiteral("/downloads/missing.exe");
    EXPECT_EQ(runTask(service.downloadUpdate(info, {})), std::nullopt);
    EXPECT_FALSE(QFile::exists(service.installerPath(info)));

    // A hostile tag cannot steer the file out of the download directory.
    info = availableInfo(runTask(service.checkForUpdate()));
    info.tagName = QStringLiteral("../../escape");
    const std::optional<QString> file = runTask(service.downloadUpdate(info, {}));
    ASSERT_TRUE(file);
    EXPECT_EQ(QFileInfo(*file).absolutePath(), QDir(fixture.dir.filePath(QStringLiteral("updates"))).absolutePath());
    EXPECT_EQ(QFileInfo(*file).fileName(), QStringLiteral("Calvora-.._.._escape-Setup.exe"));
}

TEST(WindowsUpdateService, InstallHandsOnlyTheVerifiedFileToTheDesktop) {
    FeedFixture fixture;
    WindowsUpdateService service(fixture.config("2.4.0", "0"));
    const UpdateInfo info = availableInfo(runTask(service.checkForUpdate()));
    const std::optional<QString> file = runTask(service.downloadUpdate(info, {}));
    ASSERT_TRUE(file);

    EXPECT_TRUE(runTask(service.installUpdate(*file)));
    ASSERT_EQ(fixture.opened.size(), 1u);
    EXPECT_EQ(fixture.opened.front(), QUrl::fromLocalFile(QFileInfo(*file).absolutePath()));
    EXPECT_TRUE(QFile::exists(*file)) << "nothing was run or moved";

    // A file put there by anything else, or changed after the check, is refused.
    const QString stranger = fixture.dir.filePath(QStringLiteral("other-Setup.exe"));
    QFile other(stranger);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(kInstaller);
    other.close();
    EXPECT_FALSE(runTask(service.installUpdate(stranger)));

    QFile changed(*file);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    changed.seek(0);
    changed.write("ZZ");
    changed.close();
    EXPECT_FALSE(runTask(service.installUpdate(*file)));
    EXPECT_EQ(fixture.opened.size(), 1u);
}

}  // namespace
}  // namespace calvora
