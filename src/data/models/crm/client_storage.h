#pragma once

// How much storage a client's files use, who deleted trashed records, and audit-trail
// entries with the field changes they carry.
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct FileTypeStats {
    qint64 count = 0;
    qint64 bytes = 0;

    CALVORA_RECORD_FUNCTIONS(FileTypeStats);
    static constexpr std::string_view recordName = "FileTypeStats";
    static constexpr auto fields() {
        return std::tuple{
            field("count", &FileTypeStats::count),
            field("bytes", &FileTypeStats::bytes),
        };
    }
};

// An object of file kinds to their figures (each value must be an object); anything else,
// a list included, gives an empty map.
OrderedMap<QString, FileTypeStats> filesByTypeFromJson(const Json& value);

struct ClientStorage {
    qint64 totalBytes = 0;
    qint64 totalFiles = 0;
    QString humanSize = QStringLiteral("0 B");
    qint64 projectsWithFiles = 0;
    OrderedMap<QString, FileTypeStats> filesByType;  // "image", "pdf", ...

    CALVORA_RECORD_FUNCTIONS(ClientStorage);
    static constexpr std::string_view recordName = "ClientStorage";
    static constexpr auto fields() {
        using R = ClientStorage;
        return std::tuple{
            field("total_bytes", &R::totalBytes),
            field("total_files", &R::totalFiles),
            field("human_size", &R::humanSize),
            field("projects_with_files", &R::projectsWithFiles),
            field("files_by_type", &R::filesByType, filesByTypeFromJson),
        };
    }
};

// A user who deleted records (for the trash filter and a trashed record's "deleted by").
struct TrashDeletedBy {
    QString id = QStringLiteral("null");
    QString name;

    static TrashDeletedBy fromJson(const Json& json);
};

// One changed field of an audit entry.
struct AuditChange {
    QString field;
    std::optional<Json> oldValue;
    std::optional<Json> newValue;
};

// One entry of an audit trail.
struct AuditLog {
    QString id = QStringLiteral("null");
    std::optional<QString> event;  // "created", "updated", ...
    std::optional<QString> description;
    QString subjectType;
    std::optional<QString> subjectLabel;
    std::optional<QString> causerName;
    SharedJson properties;  // "attributes" (new values) and "old"; none unless an object
    DateTime createdAt;

    static AuditLog fromJson(const Json& json);

    bool isCreated() const;
    // The attributes whose value differs from the old one, in the attributes' order; none
    // for a creation or without attributes. Lists and objects always count as changed.
    QList<AuditChange> changes() const;
};

}  // namespace calvora
