#include "platform/windows_update_service.h"

#include "core/async/delay.h"
#include "core/errors/app_exception.h"
#include "core/json/json_io.h"
#include "core/network/cancel_token.h"
#include "core/network/http_client.h"
#include "core/network/network_exception.h"
#include "core/update/update_log.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>
#include <stdexcept>
#include <utility>

#ifndef CALVORA_UPDATE_FEED_API_ROOT
#define CALVORA_UPDATE_FEED_API_ROOT "https://api.github.com"
#endif
#ifndef CALVORA_UPDATE_REPOSITORY_OWNER
#define CALVORA_UPDATE_REPOSITORY_OWNER ""
#endif
#ifndef CALVORA_UPDATE_REPOSITORY_NAME
#define CALVORA_UPDATE_REPOSITORY_NAME ""
#endif
#ifndef CALVORA_DOWNLOAD_PAGE_URL
#define CALVORA_DOWNLOAD_PAGE_URL ""
#endif

namespace calvora {

namespace {

const char* const kRateLimitedText = "Update check temporarily unavailable. Please try again later.";

QString checkFailureText(const QString& what) {
    return QStringLiteral("Error checking for updates: ") + what;
}

QString errorText(const std::exception& error) {
    if (const auto* network = dynamic_cast<const NetworkException*>(&error)) {
        return AppException::fromTransportError(*network)->message();
    }
    if (const auto* json = dynamic_cast<const JsonReadError*>(&error)) {
        return json->toString();
    }
    return QString::fromUtf8(error.what());
}

QString pathSegment(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

UpdateServiceConfig UpdateServiceConfig::fromBuildSettings() {
    UpdateServiceConfig config;
    config.feedApiRoot = QStringLiteral(CALVORA_UPDATE_FEED_API_ROOT);
    config.repositoryOwner = QStringLiteral(CALVORA_UPDATE_REPOSITORY_OWNER);
    config.repositoryName = QStringLiteral(CALVORA_UPDATE_REPOSITORY_NAME);
    config.downloadPageUrl = QStringLiteral(CALVORA_DOWNLOAD_PAGE_URL);
    config.installed = PackageVersion::current();
    return config;
}

WindowsUpdateService::WindowsUpdateService() : WindowsUpdateService(UpdateServiceConfig::fromBuildSettings()) {
}

WindowsUpdateService::WindowsUpdateService(UpdateServiceConfig config) : m_config(std::move(config)) {
}

WindowsUpdateService::~WindowsUpdateService() {
    *m_alive = false;
}

WindowsUpdateService::State WindowsUpdateService::build() {
    return State::data(std::nullopt);
}

QCoro::Task<UpdateCheckResult> WindowsUpdateService::checkForUpdate() {
    const std::shared_ptr<bool> alive = m_alive;
    if (mounted()) {
        setState(State::loading().copyWithPrevious(state()));
    }
    QCoro::Task<UpdateCheckResult> fetching = fetchLatest();
    UpdateCheckResult result = co_await fetching;
    if (*alive && mounted()) {
        setState(State::data(result));
    }
    co_return result;
}

QCoro::Task<UpdateCheckResult> WindowsUpdateService::fetchLatest() {
    if (m_config.repositoryOwner.isEmpty() || m_config.repositoryName.isEmpty()) {
        co_return UpdateCheckError{checkFailureText(QStringLiteral("no release feed is set for this build"))};
    }
    const PackageVersion installed = m_config.installed;
    try {
        HttpClientOptions options;
        options.connectTimeout = m_config.checkTimeout;
        options.sendTimeout = m_config.checkTimeout;
        options.receiveTimeout = m_config.checkTimeout;
        options.responseType = ResponseType::Bytes;
        const auto client = std::make_shared<HttpClient>(options);

        // The whole check, not each phase of it, has its time limit.
        CancelToken cancel;
        TimerSource& timers = m_config.timers ? *m_config.timers : TimerSource::system();
        TimerHandle limit = timers.start(
            m_config.checkTimeout, [cancel]() mutable { cancel.cancel(QStringLiteral("The update check timed out")); });

        const QString url = m_config.feedApiRoot + QStringLiteral("/repos/") + pathSegment(m_config.repositoryOwner) +
                            QLatin1Char('/') + pathSegment(m_config.repositoryName) +
                            QStringLiteral("/releases/latest");
        RequestArgs args;
        args.options.headers = {{QStringLiteral("Accept"), QStringLiteral("application/vnd.github+json")},
                                {QStringLiteral("User-Agent"), QStringLiteral("Tovrel-App")}};
        args.cancelToken = cancel;

        std::optional<Response> response;
        try {
            QCoro::Task<Response> requesting = client->get(url, std::move(args));
            response.emplace(co_await requesting);
        } catch (const NetworkException& error) {
            if (error.kind() != NetworkErrorKind::BadResponse || !error.response()) {
                limit.cancel();
                throw;
            }
            response = error.response();
        }
        limit.cancel();

        const int status = response->statusCode;
        if (status == 403 || status == 429) {
            co_return UpdateCheckError{QString::fromLatin1(kRateLimitedText)};
        }
        if (status == 404) {
            co_return NoUpdateAvailable{};
        }
        if (status != 200) {
            co_return UpdateCheckError{
                QStringLiteral("Failed to check for updates (HTTP %1). Please try again later.").arg(status)};
        }
        const JsonResult<Json> parsed = parseJson(QByteArrayView(response->bytes));
        if (!parsed) {
            throw parsed.error();
        }
        const UpdateInfo info = UpdateInfo::fromGitHubRelease(parsed.value());
        if (info.browserDownloadUrl.isEmpty()) {
            co_return NoUpdateAvailable{};
        }
        if (isNewerRelease(info.tagName, installed.version, installed.buildNumber)) {
            co_return UpdateAvailable{info};
        }
        co_return NoUpdateAvailable{};
    } catch (const std::exception& error) {
        co_return UpdateCheckError{checkFailureText(errorText(error))};
    }
}

QString WindowsUpdateService::downloadDirectory() const {
    if (!m_config.downloadDirectory.isEmpty()) {
        return m_config.downloadDirectory;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("Calvora/updates"));
}

QString WindowsUpdateService::installerPath(const UpdateInfo& info) const {
    const QString name =
        QStringLiteral("Calvora-") + sanitizedTagForFileName(info.tagName) + QStringLiteral("-Setup.exe");
    return QDir(downloadDirectory()).absoluteFilePath(name);
}

bool WindowsUpdateService::open(const QUrl& url) {
    return m_config.openUrl ? m_config.openUrl(url) : QDesktopServices::openUrl(url);
}

bool WindowsUpdateService::openDownloadPage(const UpdateInfo& info) {
    const QString page = !info.releasePageUrl.isEmpty() ? info.releasePageUrl : m_config.downloadPageUrl;
    const QUrl url(page, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (page.isEmpty() || !url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        logUpdateWarning(QStringLiteral("No download page to open for release %1").arg(info.tagName));
        return false;
    }
    logUpdateInfo(QStringLiteral("Opening the download page: ") + page);
    return open(url);
}

QCoro::Task<std::optional<QString>> WindowsUpdateService::downloadUpdate(UpdateInfo info, Progress progress) {
    try {
        QCoro::Task<std::optional<QString>> fetching = fetchInstaller(std::move(info), std::move(progress));
        std::optional<QString> file = co_await fetching;
        co_return file;
    } catch (const std::exception& error) {
        logUpdateWarning(QStringLiteral("Error downloading update: ") + errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> WindowsUpdateService::fetchInstaller(UpdateInfo info, Progress progress) {
    const std::shared_ptr<bool> alive = m_alive;
    if (info.browserDownloadUrl.isEmpty()) {
        throw std::runtime_error("the release has no installer");
    }
    if (!info.sha256) {
        logUpdateWarning(QStringLiteral("Release %1 publishes no SHA-256 digest for its installer; it is not "
                                        "downloaded, the download page is opened instead")
                             .arg(info.tagName));
        openDownloadPage(info);
        co_return std::nullopt;
    }
    const QByteArray expected = *info.sha256;

    const QString directory = downloadDirectory();
    if (!QDir().mkpath(directory)) {
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(directory).toStdString());
    }
    QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = installerPath(info);

    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isFile() && !existing.isSymLink() && (!info.size || *info.size == existing.size())) {
            QCoro::Task<std::optional<QByteArray>> hashing = sha256OfFile(path);
            const std::optional<QByteArray> digest = co_await hashing;
            if (!*alive) {
                co_return std::nullopt;
            }
            if (digest == expected) {
                logUpdateInfo(QStringLiteral("Update already downloaded: ") + path);
                m_verified.insert(path, expected);
                co_return path;
            }
        }
        if (!QFile::remove(path)) {
            throw std::runtime_error(QStringLiteral("cannot replace %1").arg(path).toStdString());
        }
    }

    logUpdateInfo(QStringLiteral("Downloading update from: ") + info.browserDownloadUrl);
    HttpClientOptions options;
    options.connectTimeout = m_config.downloadStallTimeout;
    options.receiveTimeout = m_config.downloadStallTimeout;
    options.responseType = ResponseType::Bytes;
    const auto client = std::make_shared<HttpClient>(options);
    RequestArgs args;
    args.onReceiveProgress = [progress](qint64 received, qint64 total) {
        if (progress) {
            progress(received, total < 0 ? 0 : total);
        }
    };
    int status = 0;
    try {
        QCoro::Task<Response> downloading = client->download(info.browserDownloadUrl, path, std::move(args));
        const Response response = co_await downloading;
        status = response.statusCode;
    } catch (const NetworkException& error) {
        if (error.kind() != NetworkErrorKind::BadResponse) {
            throw;
        }
        status = error.statusCode();
    }
    if (!*alive) {
        co_return std::nullopt;
    }
    if (status != 200) {
        QFile::remove(path);
        throw std::runtime_error(QStringLiteral("Download failed: HTTP %1").arg(status).toStdString());
    }

    QCoro::Task<std::optional<QByteArray>> hashing = sha256OfFile(path);
    const std::optional<QByteArray> digest = co_await hashing;
    if (!*alive) {
        co_return std::nullopt;
    }
    if (digest != expected) {
        QFile::remove(path);
        logUpdateWarning(QStringLiteral("The downloaded installer of %1 does not match the SHA-256 digest its release "
                                        "publishes; it was deleted and the download page is opened instead")
                             .arg(info.tagName));
        openDownloadPage(info);
        co_return std::nullopt;
    }
    logUpdateInfo(QStringLiteral("Update downloaded: ") + path);
    m_verified.insert(path, expected);
    co_return path;
}

QCoro::Task<bool> WindowsUpdateService::installUpdate(QString filePath) {
    const std::shared_ptr<bool> alive = m_alive;
    const QString path = QFileInfo(filePath).absoluteFilePath();
    const auto verified = m_verified.constFind(path);
    if (verified == m_verified.constEnd()) {
        logUpdateWarning(
            QStringLiteral("Error installing update: %1 was not downloaded and verified by this program").arg(path));
        co_return false;
    }
    const QByteArray expected = *verified;
    QCoro::Task<std::optional<QByteArray>> hashing = sha256OfFile(path);
    const std::optional<QByteArray> digest = co_await hashing;
    if (!*alive) {
        co_return false;
    }
    if (digest != expected) {
        m_verified.remove(path);
        logUpdateWarning(QStringLiteral("Error installing update: %1 changed after it was verified").arg(path));
        co_return false;
    }
    // The installer is never started from here: its folder is opened, and the user runs it.
    if (!open(QUrl::fromLocalFile(QFileInfo(path).absolutePath()))) {
        logUpdateWarning(
            QStringLiteral("Error installing update: the desktop could not open the folder of %1").arg(path));
        co_return false;
    }
    logUpdateInfo(QStringLiteral("Update handed to the desktop: ") + path);
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> sha256OfFile(QString path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        co_return std::nullopt;
    }
    constexpr qint64 kChunk = 1 << 20;
    constexpr qint64 kBetweenBreaks = 16 * kChunk;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 sinceBreak = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) {
            co_return std::nullopt;  // a read error before the end
        }
        hash.addData(chunk);
        sinceBreak += chunk.size();
        if (sinceBreak >= kBetweenBreaks) {
            sinceBreak = 0;
            QCoro::Task<> pause = delay(Milliseconds(0));
            co_await pause;
        }
    }
    co_return hash.result().toHex();
}

}  // namespace calvora
