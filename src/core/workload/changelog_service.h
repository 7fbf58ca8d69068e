#pragma once

// The program's release notes, read from the data file "assets/changelog.json".
#include "core/json/date_time.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace calvora {

// Language code ("en", "pt", "es", "it") to text.
using LocalizedTexts = QMap<QString, QString>;

struct ChangelogChange {
    // The kind of change, as the changelog screen distinguishes them.
    QString type;
    LocalizedTexts description;

    // Throws JsonReadError when a key is missing or of the wrong kind.
    static ChangelogChange fromJson(const Json& json);

    friend bool operator==(const ChangelogChange&, const ChangelogChange&) = default;
};

struct ChangelogEntry {
    QString version;
    // A local date for a plain date ("2025-03-01"), else the instant the text names.
    DateTime date;
    // True when the date text holds a time ("T").
    bool hasTime = false;
    LocalizedTexts title;
    QList<ChangelogChange> changes;

    // Throws JsonReadError when a key is missing, of the wrong kind, or the date does not
    // parse.
    static ChangelogEntry fromJson(const Json& json);

    // The date of the entry card. Without a time: the user's short date form. With a time:
    // the instant in this machine's zone in the user's date-and-time form, a space and the
    // zone's abbreviation. `Formats` is the date-format context of the user's settings: it
    // offers formatDate(DateTime) and formatDateTime(DateTime), each giving text.
    template <typename Formats>
    QString formattedDate(const Formats& formats) const {
        if (!hasTime)
            return formats.formatDate(date);
        const DateTime local = date.toLocal();
        return formats.formatDateTime(local) + QLatin1Char(' ') + localZoneAbbreviation();
    }

    // The title in the locale's language, else the English one, else the version.
    QString localizedTitle(const QLocale& locale) const;

    // The machine zone's abbreviation at the entry's instant.
    QString localZoneAbbreviation() const;

    friend bool operator==(const ChangelogEntry&, const ChangelogEntry&) = default;
};

class ChangelogService {
public:
    static inline const QString kAssetPath = QStringLiteral("assets/changelog.json");

    // Reads a data file by its path under the program's data directory ("assets/...");
    // none when it cannot be read.
    using AssetReader = std::function<std::optional<QByteArray>(const QString& assetPath)>;

    // Data files from `root`.
    static AssetReader directoryReader(QString root);

    // Reads from the "data" directory beside the program.
    ChangelogService();
    explicit ChangelogService(AssetReader reader);

    // The entries in their order, read once and then kept. Any failure (missing or invalid
    // file, one unreadable entry) gives an empty list, which is not kept, so the next call
    // tries again.
    QCoro::Task<QList<ChangelogEntry>> loadEntries();

    // Reads the asset's JSON; throws JsonReadError when it is not a changelog.
    static QList<ChangelogEntry> parseEntries(const Json& document);

private:
    AssetReader reader_;
    std::optional<QList<ChangelogEntry>> entries_;
};

}  // namespace calvora
