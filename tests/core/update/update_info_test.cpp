#include "core/update/update_info.h"

#include "core/json/json_read_error.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(UpdateVersions, NewerReleaseRuleComparesThreeNumericPartsThenBuilds) {
    struct Case {
        const char* tag;
        const char* version;
        const char* build;
        bool newer;
    };
    const Case cases[] = {
        {"v2.4.1-build57", "2.4.1", "56", true},
        {"v2.4.1-build57", "2.4.1", "57", false},
        {"v2.4.1-build57", "2.4.1", "", true},  // unreadable installed build counts as 0
        {"v2.4.1-build57", "2.4.1", "abc", true},
        {"2.4", "2.4.0", "0", false},  // equal parts, no build suffix: build 0
        {"2.4-build1", "2.4.0", "0", true},
        {"2.10.0", "2.9.9", "100", true},  // numbers, not text
        {"2.9.9", "2.10.0", "0", false},
        {"2.4.1.9", "2.4.1.3", "0", false},  // the fourth part is ignored
        {"3.0.0", "2.99.99", "999", true},
        {"2.4.0", "2.4.1", "0", false},
        {"2.5.0-beta", "2.4.0", "0", false},  // a part that is not a number
        {"2.5.0", "2.4.x", "0", false},
        {"", "2.4.0", "0", false},
        {"v2.5.0-Build3", "2.5.0", "0", false},  // the suffix is case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            isNewerRelease(QString::fromLatin1(c.tag), QString::fromLatin1(c.version), QString::fromLatin1(c.build)),
            c.newer)
            << c.tag << " vs " << c.version << "+" << c.build;
    }
}

TEST(UpdateVersions, ReleaseTagsSplitIntoVersionAndBuild) {
    const std::pair<const char*, ReleaseVersion> cases[] = {
        {"v2.4.1-build57", {QStringLiteral("2.4.1"), 57}},
        {"2.4.1", {QStringLiteral("2.4.1"), 0}},
        {"vv1.0", {QStringLiteral("v1.0"), 0}},  // one leading "v" only
        {"1.0-build", {QStringLiteral("1.0-build"), 0}},
        {"1.0-build7x", {QStringLiteral("1.0-build7x"), 0}},
        {"1.0-build99999999999999999999999", {QStringLiteral("1.0"), std::numeric_limits<qint64>::max()}},
    };
    for (const auto& [tag, expected] : cases) {
        EXPECT_EQ(UpdateInfo::parseReleaseVersion(QString::fromLatin1(tag)), expected) << tag;
    }
}

Json releaseWithAssets(const std::vector<std::string>& names) {
    Json assets = Json::array();
    int n = 0;
    for (const std::string& name : names) {
        ++n;
        assets.push_back({{"name", name},
                          {"browser_download_url", "https://dl.example/" + name},
                          {"size", n * 1000},
                          {"digest", "sha256:" + std::string(64, char('a' + n))}});
    }
    return {{"tag_name", "v2.4.1"}, {"assets", assets}, {"published_at", "2024-03-01T10:00:00Z"}};
}

TEST(UpdateInfoReading, TheInstallerIsChosenInOnePassOverTheAssets) {
    struct Case {
        std::vector<std::string> names;
        const char* chosen;  // "" when the release has no installer
    };
    const Case cases[] = {
        {{"Other-Setup.exe", "Calvora-2.4.1-Setup.exe", "Late-Setup.exe"}, "Calvora-2.4.1-Setup.exe"},
        {{"A-Setup.exe", "B-Setup.exe"}, "B-Setup.exe"},
        {{"Calvora-a-Setup.exe", "Calvora-b-Setup.exe"}, "Calvora-a-Setup.exe"},
        {{"Calvora.zip"}, ""},
        {{"Calvora-Setup.exe.sig", "notes.txt"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const UpdateInfo info = UpdateInfo::fromGitHubRelease(releaseWithAssets(c.names));
        EXPECT_EQ(info.tagName, QStringLiteral("2.4.1"));
        if (*c.chosen) {
            EXPECT_EQ(info.browserDownloadUrl, QStringLiteral("https://dl.example/") + QString::fromLatin1(c.chosen));
            // size and digest come from the same asset as the address
            const auto index = std::find(c.names.begin(), c.names.end(), c.chosen) - c.names.begin() + 1;
            EXPECT_EQ(info.size, index * 1000);
            EXPECT_EQ(info.sha256, QByteArray(64, char('a' + index)));
        } else {
            EXPECT_TRUE(info.browserDownloadUrl.isEmpty()) << c.names.size();
            EXPECT_FALSE(info.size);
        }
    }
}

TEST(UpdateInfoReading, FieldsAndTheirFailures) {
    const UpdateInfo full = UpdateInfo::fromGitHubRelease(Json::parse(R"({
        "tag_name": "v3.0.0", "body": "Fixes", "html_url": "https://example.org/releases/3.0.0",
        "assets": [{"name": "Calvora-3.0.0-Setup.exe", "browser_download_url": "https://dl.example/x",
                    "size": 5, "digest": "SHA256:ABCDEF0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789"}]})"));
    EXPECT_EQ(full.body, QStringLiteral("Fixes"));
    EXPECT_EQ(full.releasePageUrl, QStringLiteral("https://example.org/releases/3.0.0"));
    EXPECT_EQ(full.sha256, QByteArray("abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789"));

    const UpdateInfo bare = UpdateInfo::fromGitHubRelease(Json::parse(R"json({
        "tag_name": "3.0.0", "body": null, "html_url": "javascript:alert(1)",
        "assets": [{"name": "Calvora-3.0.0-Setup.exe", "browser_download_url": "https://dl.example/x",
                    "digest": "md5:abc"}]})json"));
    EXPECT_FALSE(bare.body);
    EXPECT_FALSE(bare.size);
    EXPECT_FALSE(bare.sha256) << "only a SHA-256 digest counts";
    EXPECT_TRUE(bare.releasePageUrl.isEmpty());

    const UpdateInfo local = UpdateInfo::fromGitHubRelease(Json::parse(R"({
        "tag_name": "3.0.0",
        "assets": [{"name": "Calvora-3.0.0-Setup.exe", "browser_download_url": "file:///etc/passwd"}]})"));
    EXPECT_TRUE(local.browserDownloadUrl.isEmpty()) << "only web addresses are downloaded";

    const char* const malformed[] = {
        R"({"assets": []})",
        R"({"tag_name": 3})",
        R"({"tag_name": "1.0", "assets": {}})",
        R"({"tag_name": "1.0", "assets": ["x"]})",
        R"({"tag_name": "1.0", "assets": [{"name": "A-Setup.exe", "size": "12"}]})",
        R"([])",
    };
    for (const char* text : malformed) {
        EXPECT_THROW(UpdateInfo::fromGitHubRelease(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(UpdateInfoReading, SizeIsShownInMegabytesWithOneDecimal) {
    const std::pair<std::optional<qint64>, const char*> cases[] = {
        {1572864, "1.5 MB"},
        {52428800, "50.0 MB"},
        {0, "0.0 MB"},
        {std::nullopt, ""},
    };
    for (const auto& [size, text] : cases) {
        UpdateInfo info;
        info.size = size;
        EXPECT_EQ(info.fileSizeFormatted(), QString::fromLatin1(text));
    }
}

TEST(UpdateInfoReading, TagsReachFileNamesOnlyAsSafeCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.4.1-build57", "2.4.1-build57"},
        {"../../../home/user/.bashrc", ".._.._.._home_user_.bashrc"},
        {"1.0\\..\\x", "1.0_.._x"},
        {"1.0 beta;rm -rf", "1.0_beta_rm_-rf"},
        {"", "unknown"},
        {"\xc3\xa9t\xc3\xa9", "_t_"},
    };
    for (const auto& [tag, expected] : cases) {
        const QString safe = sanitizedTagForFileName(QString::fromUtf8(tag));
        EXPECT_EQ(safe, QString::fromLatin1(expected)) << tag;
        EXPECT_FALSE(safe.contains(QLatin1Char('/')) || safe.contains(QLatin1Char('\\')));
    }
    EXPECT_EQ(sanitizedTagForFileName(QString(500, QLatin1Char('9'))).size(), 64);
}

}  // namespace
}  // namespace calvora
