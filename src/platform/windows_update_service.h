#pragma once

// On this desktop: checks the release feed, downloads and verifies the installer, opens its folder.

#include "core/async/timer_source.h"
#include "core/state/providers.h"
#include "core/update/update_info.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// Where the release feed is and how the update reaches the user.
struct UpdateServiceConfig {
    // Root of the feed's REST API, and the repository whose latest release is read.
    QString feedApiRoot;
    QString repositoryOwner;
    QString repositoryName;
    // The maker's download page: opened when a release cannot be verified and it has no
    // page of its own.
    QString downloadPageUrl;
    // The running program's version.
    PackageVersion installed;
    // Where installers are kept (made private to the user); empty: the user's cache
    // directory, "Calvora/updates".
    QString downloadDirectory;
    // The whole check of the feed.
    Milliseconds checkTimeout{10'000};
    // Waiting for the installer download to answer, and any silence while it arrives.
    Milliseconds downloadStallTimeout{600'000};
    // Hands a folder or page to the desktop; empty: QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> openUrl;
    // Where the check's time limit comes from; empty: the system's timers.
    TimerSource* timers = nullptr;

    // The build settings of this program.
    static UpdateServiceConfig fromBuildSettings();
};

// The self-update from the release feed: checks for a newer release, downloads its
// installer and hands it to the user.
//
// State: a value of nothing until the first check, loading while a check runs, then the
// latest result. A check never fails; every failure is an UpdateCheckError whose message
// is shown as it is.
//
// Nothing downloaded is used unchecked: the installer is kept only when its SHA-256 equals
// the digest the feed publishes for it. A release without a digest, or a download that does
// not match, is not used: the release's page (or the maker's download page) is opened in
// the browser instead. "Installing" hands the verified file to the desktop by opening its
// folder; it is never started by this program.
class WindowsUpdateService : public Notifier<AsyncValue<std::optional<UpdateCheckResult>>> {
public:
    using State = AsyncValue<std::optional<UpdateCheckResult>>;
    // (bytes received so far, total bytes or 0 when the server gives no length)
    using Progress = std::function<void(qint64 received, qint64 total)>;

    WindowsUpdateService();
    explicit WindowsUpdateService(UpdateServiceConfig config);
    ~WindowsUpdateService() override;

    State build() override;

    // Reads the feed's latest release and decides whether it is newer than this program.
    QCoro::Task<UpdateCheckResult> checkForUpdate();
    // The verified installer on disk, or nothing when it could not be downloaded or
    // verified (the dialog then shows its own failure text).
    QCoro::Task<std::optional<QString>> downloadUpdate(UpdateInfo info, Progress progress);
    // Hands a file this service downloaded and verified to the desktop (its folder is
    // opened); false when the file is not one it verified, has changed since, or the
    // desktop could not open it.
    QCoro::Task<bool> installUpdate(QString filePath);

    // Where the installer of `info` is kept.
    QString installerPath(const UpdateInfo& info) const;
    const UpdateServiceConfig& config() const { return m_config; }

private:
    QCoro::Task<UpdateCheckResult> fetchLatest();
    QCoro::Task<std::optional<QString>> fetchInstaller(UpdateInfo info, Progress progress);
    QString downloadDirectory() const;
    bool openDownloadPage(const UpdateInfo& info);
    bool open(const QUrl& url);

    UpdateServiceConfig m_config;
    // Installers this service verified, by absolute path, with their digest.
    QHash<QString, QByteArray> m_verified;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The program's update service, alive for the whole run.
inline const NotifierProvider<WindowsUpdateService> windowsUpdateServiceProvider{"windowsUpdateServiceProvider"};

// The SHA-256 of a file in lower-case hexadecimal, read in pieces that let the event loop
// run between them; none when it cannot be read.
QCoro::Task<std::optional<QByteArray>> sha256OfFile(QString path);

}  // namespace calvora
