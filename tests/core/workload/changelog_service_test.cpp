#include "core/workload/changelog_service.h"

#include "core/async/run_task.h"
#include "core/json/json_read_error.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace calvora {
namespace {

// The user's date forms, as the date-format context would give them.
struct FakeDateFormats {
    QString formatDate(const DateTime& d) const {
        return QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year());
    }
    QString formatDateTime(const DateTime& d) const {
        return formatDate(d) + QString::asprintf(" %02d:%02d", d.hour(), d.minute());
    }
};

const char* const kChangelog = R"({
  "entries": [
    {"version": "2.4.0", "date": "2025-03-01T14:30:00Z",
     "title": {"en": "Faster quotes", "pt": "Orçamentos mais rápidos"},
     "changes": [{"type": "feature", "description": {"en": "Quotes open faster"}},
                 {"type": "fix", "description": {}}]},
    {"version": "2.3.1", "date": "2025-02-10", "title": {"en": "Fixes"}, "changes": []}
  ]
})";

// Runs the rest of a test with the machine's zone set to `zone`.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : saved_(qgetenv("TZ")), hadValue_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadValue_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved_;
    bool hadValue_;
};

ChangelogService::AssetReader countingReader(QByteArray* content, int* reads) {
    return [content, reads](const QString& path) -> std::optional<QByteArray> {
        ++*reads;
        if (path != ChangelogService::kAssetPath || content->isNull())
            return std::nullopt;
        return *content;
    };
}

TEST(ChangelogService, ReadsEntriesInOrderAndKeepsThem) {
    QByteArray content(kChangelog);
    int reads = 0;
    ChangelogService service(countingReader(&content, &reads));

    const QList<ChangelogEntry> entries = runTask(service.loadEntries());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].version, QStringLiteral("2.4.0"));
    EXPECT_TRUE(entries[0].hasTime);
    EXPECT_TRUE(entries[0].date.isUtc());
    EXPECT_EQ(entries[0].date, DateTime::utc(2025, 3, 1, 14, 30));
    ASSERT_EQ(entries[0].changes.size(), 2);
    EXPECT_EQ(entries[0].changes[0].type, QStringLiteral("feature"));
    EXPECT_EQ(entries[0].changes[0].description.value(QStringLiteral("en")), QStringLiteral("Quotes open faster"));
    EXPECT_TRUE(entries[0].changes[1].description.isEmpty());
    EXPECT_FALSE(entries[1].hasTime);
    EXPECT_EQ(entries[1].date, DateTime::local(2025, 2, 10));

    content = QByteArray("{}");  // a kept list is not read again
    EXPECT_EQ(runTask(service.loadEntries()), entries);
    EXPECT_EQ(reads, 1);
}

TEST(ChangelogService, AnyFailureGivesAnEmptyListAndIsRetried) {
    const QList<QByteArray> broken{
        QByteArray(),                   // the file is missing
        QByteArray("{\"entries\": ["),  // not JSON
        QByteArray("{\"items\": []}"),  // no entries
        QByteArray(R"({"entries": [{"version": "1", "date": "2025-13-01", "title": {}, "changes": []}]})"),
        QByteArray(R"({"entries": [{"version": "1", "date": "2025-01-01", "title": {"en": 3}, "changes": []}]})"),
        QByteArray(R"({"entries": [{"version": "1", "date": "2025-01-01", "title": {}, "changes": [{"type": "x"}]}]})"),
        QByteArray(R"({"entries": [{"version": "1", "date": "2025-01-01", "title": {}, "changes": []}, 7]})"),
    };
    for (const QByteArray& text : broken) {
        QByteArray content = text;
        int reads = 0;
        ChangelogService service(countingReader(&content, &reads));
        EXPECT_TRUE(runTask(service.loadEntries()).isEmpty()) << text.constData();
        content = QByteArray(kChangelog);
        EXPECT_EQ(runTask(service.loadEntries()).size(), 2) << "retried after: " << text.constData();
        EXPECT_EQ(reads, 2);
    }
}

TEST(ChangelogService, ReadErrorsNameTheFailingKey) {
    const Json document = Json::parse(R"({"entries": [{"version": "1", "date": "2025-01-01", "title": {},
        "changes": [{"type": "fix", "description": {"en": null}}]}]})");
    try {
        ChangelogService::parseEntries(document);
        FAIL() << "expected a read error";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("entries[0].changes[0].description.en"));
    }
}

TEST(ChangelogService, ReadsTheFileFromTheDataDirectory) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("assets")));
    QFile file(root.filePath(ChangelogService::kAssetPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kChangelog);
    file.close();
    ChangelogService service(ChangelogService::directoryReader(root.path()));
    EXPECT_EQ(runTask(service.loadEntries()).size(), 2);
    EXPECT_FALSE(
        ChangelogService::directoryReader(root.filePath(QStringLiteral("none")))(ChangelogService::kAssetPath));
}

TEST(ChangelogService, TheShippedReleaseNotesAreReadable) {
    ChangelogService service(
        ChangelogService::directoryReader(qEnvironmentVariable("CALVORA_BINARY_DIR") + QStringLiteral("/bin/data")));
    const QList<ChangelogEntry> entries = runTask(service.loadEntries());
    ASSERT_FALSE(entries.isEmpty());
    for (const ChangelogEntry& entry : entries) {
        for (const char* language : {"en", "pt", "es", "it"}) {
            EXPECT_TRUE(entry.title.contains(QLatin1String(language))) << qPrintable(entry.version) << " " << language;
            for (const ChangelogChange& change : entry.changes)
                EXPECT_TRUE(change.description.contains(QLatin1String(language))) << qPrintable(entry.version);
        }
    }
}

TEST(ChangelogEntry, FormattedDateShowsTheTimeOnlyWhenTheEntryHasOne) {
    const ScopedTimeZone rome("Europe/Rome");
    const ChangelogEntry dated =
        ChangelogEntry::fromJson(Json::parse(R"({"version": "1", "date": "2025-03-01", "title": {}, "changes": []})"));
    EXPECT_EQ(dated.formattedDate(FakeDateFormats{}), QStringLiteral("01/03/2025"));

    const ChangelogEntry timed = ChangelogEntry::fromJson(
        Json::parse(R"({"version": "1", "date": "2025-03-01T14:30:00Z", "title": {}, "changes": []})"));
    EXPECT_EQ(timed.formattedDate(FakeDateFormats{}), QStringLiteral("01/03/2025 15:30 CET"));

    const ChangelogEntry summer = ChangelogEntry::fromJson(
        Json::parse(R"({"version": "1", "date": "2025-07-31T23:30:00Z", "title": {}, "changes": []})"));
    EXPECT_EQ(summer.formattedDate(FakeDateFormats{}), QStringLiteral("01/08/2025 01:30 CEST"));
}

TEST(ChangelogEntry, LocalizedTitleFallsBackToEnglishThenToTheVersion) {
    ChangelogEntry entry;
    entry.version = QStringLiteral("3.0.0");
    entry.title = {{QStringLiteral("en"), QStringLiteral("New look")},
                   {QStringLiteral("it"), QStringLiteral("Nuovo aspetto")}};
    EXPECT_EQ(entry.localizedTitle(QLocale(QLocale::Italian, QLocale::Italy)), QStringLiteral("Nuovo aspetto"));
    EXPECT_EQ(entry.localizedTitle(QLocale(QLocale::Portuguese, QLocale::Brazil)), QStringLiteral("New look"));
    EXPECT_EQ(entry.localizedTitle(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("New look"));
    entry.title.remove(QStringLiteral("en"));
    EXPECT_EQ(entry.localizedTitle(QLocale(QLocale::Spanish, QLocale::Spain)), QStringLiteral("3.0.0"));
    entry.title.clear();
    EXPECT_EQ(entry.localizedTitle(QLocale(QLocale::Italian, QLocale::Italy)), QStringLiteral("3.0.0"));
}

}  // namespace
}  // namespace calvora
