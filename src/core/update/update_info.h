#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace calvora {

// A release's version: the text before an optional "-build<digits>" suffix and the build
// number (0 without a suffix).
struct ReleaseVersion {
    QString version;
    qint64 build = 0;

    friend bool operator==(const ReleaseVersion&, const ReleaseVersion&) = default;
};

// The running program's version and build number, as its package says them.
struct PackageVersion {
    QString version;
    QString buildNumber;

    // From the application's version text "major.minor.patch+build"; the version the
    // program was built with when the application has none.
    static PackageVersion current();
};

// One release of the feed as the program needs it.
struct UpdateInfo {
    QString tagName;             // without a leading "v"
    QString browserDownloadUrl;  // the chosen installer; empty when the release has none
    std::optional<QString> body;
    std::optional<qint64> size;
    // The installer's SHA-256 as the feed publishes it ("digest": "sha256:<hex>"), in
    // lower-case hexadecimal; none when the feed gives none.
    std::optional<QByteArray> sha256;
    // The release's own page on the feed's site (an https URL), or empty.
    QString releasePageUrl;

    // "" without a size; else the size in MiB with one decimal and " MB" ("1.5 MB").
    QString fileSizeFormatted() const;

    // Reads the feed's latest-release reply. The installer is the first asset whose name
    // starts with "Calvora" and ends with "-Setup.exe", else the last one ending with
    // "-Setup.exe". Throws JsonReadError when "tag_name" is missing or a field has the wrong
    // kind. A download address that is not http(s) counts as none.
    static UpdateInfo fromGitHubRelease(const Json& json);

    // "v2.4.1-build57" gives (2.4.1, 57); without the suffix the build is 0.
    static ReleaseVersion parseReleaseVersion(const QString& tag);

    friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;
};

// Whether the release `tag` is newer than the installed version and build number: the
// first three numeric parts decide (missing parts count as 0, later parts are ignored),
// then the build numbers. A part that is not an integer makes the answer "not newer"; an
// installed build number that is not a number counts as 0.
bool isNewerRelease(const QString& tag, const QString& installedVersion, const QString& installedBuild);

// The release tag as it may appear in a file name: letters, digits, ".", "-", "_" and
// "+" are kept, every other character becomes "_", at most 64 characters; "unknown"
// when nothing is left.
QString sanitizedTagForFileName(const QString& tag);

// The result of one check of the feed.
struct UpdateAvailable {
    UpdateInfo info;
    friend bool operator==(const UpdateAvailable&, const UpdateAvailable&) = default;
};
struct NoUpdateAvailable {
    friend bool operator==(const NoUpdateAvailable&, const NoUpdateAvailable&) = default;
};
// The message is shown to the user as it is.
struct UpdateCheckError {
    QString message;
    friend bool operator==(const UpdateCheckError&, const UpdateCheckError&) = default;
};
using UpdateCheckResult = std::variant<UpdateAvailable, NoUpdateAvailable, UpdateCheckError>;

}  // namespace calvora
