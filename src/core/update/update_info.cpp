#include "core/update/update_info.h"

#include "core/json/json_read_error.h"
#include "core/update/update_log.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <limits>
#include <string>

#ifndef CALVORA_APP_VERSION
#define CALVORA_APP_VERSION "0.0.0"
#endif
#ifndef CALVORA_APP_BUILD_NUMBER
#define CALVORA_APP_BUILD_NUMBER "0"
#endif

namespace calvora {

namespace {

QString withoutLeadingV(const QString& tag) {
    return tag.startsWith(QLatin1Char('v')) ? tag.mid(1) : tag;
}

const Json* releaseField(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<QString> releaseText(const Json& object, const char* key, const QString& path) {
    const Json* value = releaseField(object, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected a text"), path);
    }
    return QString::fromStdString(value->get<std::string>());
}

std::optional<qint64> releaseInteger(const Json& object, const char* key, const QString& path) {
    const Json* value = releaseField(object, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number_integer() ||
        (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected an integer"), path);
    }
    return value->get<qint64>();
}

bool isWebAddress(const QString& text, bool httpsOnly) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (!httpsOnly && scheme == QLatin1String("http"));
}

// "sha256:<64 hex digits>" in any case; anything else is no digest.
std::optional<QByteArray> sha256FromDigest(const std::optional<QString>& digest) {
    static const QRegularExpression pattern(QStringLiteral("^sha256:([0-9a-fA-F]{64})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!digest) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = pattern.match(digest->trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toLower().toLatin1();
}

std::optional<qint64> versionPart(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

PackageVersion PackageVersion::current() {
    const QString text = QCoreApplication::applicationVersion();
    if (text.isEmpty()) {
        return {QStringLiteral(CALVORA_APP_VERSION), QStringLiteral(CALVORA_APP_BUILD_NUMBER)};
    }
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        return {text, QString()};
    }
    return {text.left(plus), text.mid(plus + 1)};
}

QString UpdateInfo::fileSizeFormatted() const {
    if (!size) {
        return QString();
    }
    return QString::number(double(*size) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

UpdateInfo UpdateInfo::fromGitHubRelease(const Json& json) {
    if (!json.is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("the release is not a JSON object"));
    }
    UpdateInfo info;
    const std::optional<QString> tag = releaseText(json, "tag_name", QStringLiteral("tag_name"));
    if (!tag) {
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("a value is required"),
                            QStringLiteral("tag_name"));
    }
    info.tagName = withoutLeadingV(*tag);
    info.body = releaseText(json, "body", QStringLiteral("body"));
    if (const std::optional<QString> page = releaseText(json, "html_url", QStringLiteral("html_url"));
        page && isWebAddress(*page, true)) {
        info.releasePageUrl = *page;
    }

    const Json* assets = releaseField(json, "assets");
    if (assets && !assets->is_array()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected a list"), QStringLiteral("assets"));
    }
    std::optional<QString> chosenUrl;
    std::optional<QByteArray> chosenDigest;
    if (assets) {
        int index = 0;
        for (const Json& asset : *assets) {
            const QString path = QStringLiteral("assets[%1]").arg(index++);
            if (!asset.is_object()) {
                throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected an object"), path);
            }
            const QString name = releaseText(asset, "name", path + QStringLiteral(".name")).value_or(QString());
            if (!name.endsWith(QLatin1String("-Setup.exe"))) {
                continue;
            }
            chosenUrl = releaseText(asset, "browser_download_url", path + QStringLiteral(".browser_download_url"));
            info.size = releaseInteger(asset, "size", path + QStringLiteral(".size"));
            chosenDigest = sha256FromDigest(releaseText(asset, "digest", path + QStringLiteral(".digest")));
            if (name.startsWith(QLatin1String("Calvora"))) {
                break;
            }
        }
    }
    // Only web addresses are fetched; anything else (a local file, another scheme) counts
    // as no installer.
    if (chosenUrl && isWebAddress(*chosenUrl, false)) {
        info.browserDownloadUrl = *chosenUrl;
        info.sha256 = chosenDigest;
    } else {
        info.size.reset();
    }
    return info;
}

ReleaseVersion UpdateInfo::parseReleaseVersion(const QString& tag) {
    static const QRegularExpression suffix(QStringLiteral("-build(\\d+)$"));
    const QString text = withoutLeadingV(tag);
    const QRegularExpressionMatch match = suffix.match(text);
    if (!match.hasMatch()) {
        return {text, 0};
    }
    bool ok = false;
    qint64 build = match.captured(1).toLongLong(&ok);
    if (!ok) {
        build = std::numeric_limits<qint64>::max();  // more digits than a build number can hold
    }
    return {text.left(match.capturedStart(0)), build};
}

bool isNewerRelease(const QString& tag, const QString& installedVersion, const QString& installedBuild) {
    const ReleaseVersion release = UpdateInfo::parseReleaseVersion(tag);
    const qint64 currentBuild = versionPart(installedBuild).value_or(0);

    const QStringList releaseParts = release.version.split(QLatin1Char('.'));
    const QStringList currentParts = installedVersion.split(QLatin1Char('.'));
    QList<qint64> releaseNumbers;
    QList<qint64> currentNumbers;
    for (const auto& [parts, numbers] :
         {std::pair{&releaseParts, &releaseNumbers}, std::pair{&currentParts, &currentNumbers}}) {
        for (const QString& part : *parts) {
            const std::optional<qint64> number = versionPart(part);
            if (!number) {
                logUpdateWarning(QStringLiteral("Error parsing version: \"%1\" is not a number").arg(part));
                return false;
            }
            numbers->append(*number);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const qint64 releasePart = releaseNumbers.value(i, 0);
        const qint64 currentPart = currentNumbers.value(i, 0);
        if (releasePart != currentPart) {
            return releasePart > currentPart;
        }
    }
    return release.build > currentBuild;
}

QString sanitizedTagForFileName(const QString& tag) {
    constexpr qsizetype kMaxLength = 64;
    QString safe;
    for (const QChar c : tag) {
        if (safe.size() == kMaxLength) {
            break;
        }
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                          c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('+');
        safe.append(kept ? c : QLatin1Char('_'));
    }
    return safe.isEmpty() ? QStringLiteral("unknown") : safe;
}

}  // namespace calvora
