#include "core/workload/changelog_service.h"

#include "core/json/json_io.h"
#include "core/json/json_read_error.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace calvora {

namespace {

const Json& requiredKey(const Json& object, const char* key) {
    if (!object.is_object())
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected an object"));
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("missing key"), QString::fromLatin1(key));
    return *found;
}

QString requiredText(const Json& object, const char* key) {
    const Json& value = requiredKey(object, key);
    if (!value.is_string())
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected text"), QString::fromLatin1(key));
    return QString::fromStdString(value.get<std::string>());
}

LocalizedTexts requiredTexts(const Json& object, const char* key) {
    const Json& value = requiredKey(object, key);
    if (!value.is_object())
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected an object"), QString::fromLatin1(key));
    LocalizedTexts texts;
    for (const auto& [language, text] : value.items()) {
        if (!text.is_string()) {
            JsonReadError error(JsonReadError::Kind::Type, QStringLiteral("expected text"),
                                QString::fromStdString(language));
            error.prependKey(QString::fromLatin1(key));
            throw error;
        }
        texts.insert(QString::fromStdString(language), QString::fromStdString(text.get<std::string>()));
    }
    return texts;
}

const Json& requiredList(const Json& object, const char* key) {
    const Json& value = requiredKey(object, key);
    if (!value.is_array())
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected a list"), QString::fromLatin1(key));
    return value;
}

}  // namespace

ChangelogChange ChangelogChange::fromJson(const Json& json) {
    ChangelogChange change;
    change.type = requiredText(json, "type");
    change.description = requiredTexts(json, "description");
    return change;
}

ChangelogEntry ChangelogEntry::fromJson(const Json& json) {
    ChangelogEntry entry;
    entry.version = requiredText(json, "version");
    const QString dateText = requiredText(json, "date");
    const std::optional<DateTime> date = DateTime::parseIso(dateText);
    if (!date.has_value())
        throw JsonReadError(JsonReadError::Kind::Format, QStringLiteral("not a date: ") + dateText,
                            QStringLiteral("date"));
    entry.date = *date;
    entry.hasTime = dateText.contains(QLatin1Char('T'));
    entry.title = requiredTexts(json, "title");
    const Json& changes = requiredList(json, "changes");
    for (std::size_t i = 0; i < changes.size(); ++i) {
        try {
            entry.changes.append(ChangelogChange::fromJson(changes[i]));
        } catch (JsonReadError& error) {
            error.prependIndex(qsizetype(i));
            error.prependKey(QStringLiteral("changes"));
            throw;
        }
    }
    return entry;
}

QString ChangelogEntry::localizedTitle(const QLocale& locale) const {
    const QString language = locale.name().section(QLatin1Char('_'), 0, 0);
    if (const auto found = title.constFind(language); found != title.constEnd())
        return *found;
    if (const auto english = title.constFind(QStringLiteral("en")); english != title.constEnd())
        return *english;
    return version;
}

QString ChangelogEntry::localZoneAbbreviation() const {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(date.millisecondsSinceEpoch(), QTimeZone::utc());
    return QTimeZone::systemTimeZone().abbreviation(at);
}

ChangelogService::AssetReader ChangelogService::directoryReader(QString root) {
    return [root = std::move(root)](const QString& assetPath) -> std::optional<QByteArray> {
        QFile file(QDir(root).filePath(assetPath));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    };
}

ChangelogService::ChangelogService()
    : ChangelogService(directoryReader(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")))) {
}

ChangelogService::ChangelogService(AssetReader reader) : reader_(std::move(reader)) {
}

QList<ChangelogEntry> ChangelogService::parseEntries(const Json& document) {
    const Json& entries = requiredList(document, "entries");
    QList<ChangelogEntry> result;
    result.reserve(qsizetype(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        try {
            result.append(ChangelogEntry::fromJson(entries[i]));
        } catch (JsonReadError& error) {
            error.prependIndex(qsizetype(i));
            error.prependKey(QStringLiteral("entries"));
            throw;
        }
    }
    return result;
}

QCoro::Task<QList<ChangelogEntry>> ChangelogService::loadEntries() {
    // QCoro's promise moves from any non-const lvalue given to co_return, so the kept list
    // is handed out as a copy.
    if (entries_.has_value()) {
        QList<ChangelogEntry> kept = *entries_;
        co_return kept;
    }

    const std::optional<QByteArray> bytes = reader_ ? reader_(kAssetPath) : std::nullopt;
    if (!bytes.has_value()) {
        qDebug().noquote() << QStringLiteral("[ChangelogService] cannot read ") + kAssetPath;
        co_return QList<ChangelogEntry>{};
    }
    const JsonResult<Json> document = parseJson(QByteArrayView(*bytes));
    if (!document.ok()) {
        qDebug().noquote() << QStringLiteral("[ChangelogService] invalid ") + kAssetPath + QStringLiteral(": ") +
                                  document.error().toString();
        co_return QList<ChangelogEntry>{};
    }
    try {
        entries_ = parseEntries(document.value());
    } catch (const JsonReadError& error) {
        qDebug().noquote() << QStringLiteral("[ChangelogService] unreadable ") + kAssetPath + QStringLiteral(": ") +
                                  error.toString();
        co_return QList<ChangelogEntry>{};
    }
    QList<ChangelogEntry> kept = *entries_;
    co_return kept;
}

}  // namespace calvora
