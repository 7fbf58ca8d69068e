#pragma once

// A numbered revision of a drawing as the backend keeps it (saved automatically, by hand,
// or by a restore), with a summary of its content, the changes it made and the quotes
// built from it. Ids and amounts are read leniently.
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct RevisionSummary {
    qint64 shapesCount = 0;
    qint64 cutoutsCount = 0;
    std::optional<double> totalAreaSqft;
    std::optional<double> totalCost;
    std::optional<QString> currency;

    static RevisionSummary fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(RevisionSummary);
    static constexpr std::string_view recordName = "RevisionSummary";
    static constexpr auto fields() {
        using S = RevisionSummary;
        return std::tuple{
            field("shapes_count", &S::shapesCount),
            field("cutouts_count", &S::cutoutsCount),
            field("total_area_sqft", &S::totalAreaSqft, StringToDoubleNullableConverter{}),
            field("total_cost", &S::totalCost, StringToDoubleNullableConverter{}),
            field("currency", &S::currency),
        };
    }
};

struct RevisionChange {
    QString type = QStringLiteral("modify");
    QString category = QStringLiteral("general");
    std::optional<qint64> count;
    QString description;

    static RevisionChange fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(RevisionChange);
    static constexpr std::string_view recordName = "RevisionChange";
    static constexpr auto fields() {
        return std::tuple{
            field("type", &RevisionChange::type),
            field("category", &RevisionChange::category),
            field("count", &RevisionChange::count),
            field("description", &RevisionChange::description),
        };
    }
};

struct RevisionQuote {
    QString id;
    std::optional<QString> number;
    QString status = QStringLiteral("draft");
    std::optional<double> total;
    QString currency = QStringLiteral("USD");

    static RevisionQuote fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(RevisionQuote);
    static constexpr std::string_view recordName = "RevisionQuote";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &RevisionQuote::id, idOrEmptyFromJson),
            field("number", &RevisionQuote::number),
            field("status", &RevisionQuote::status),
            field("total", &RevisionQuote::total, StringToDoubleNullableConverter{}),
            field("currency", &RevisionQuote::currency),
        };
    }
};

// A JSON array read element by element; anything else gives an empty list.
template <class T>
QList<T> lenientRecordList(const Json& value) {
    if (!value.is_array())
        return {};
    return readValue<QList<T>>(value);
}

struct DrawingRevision {
    QString id;
    QString drawingId;
    qint64 revisionNumber = 0;
    QString source;  // "auto_save", "manual" or "restore" among others
    std::optional<QString> sourceLabel;
    std::optional<QString> notes;
    std::optional<QString> thumbnailUrl;
    std::optional<DateTime> createdAt;
    std::optional<QString> createdById;
    std::optional<QString> createdByName;
    SharedJson snapshot;  // a JSON object carried unchanged, or null
    std::optional<RevisionSummary> summary;
    QList<RevisionChange> changes;
    QList<RevisionQuote> quotes;

    static DrawingRevision fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DrawingRevision);
    static constexpr std::string_view recordName = "DrawingRevision";
    static constexpr auto fields() {
        using R = DrawingRevision;
        return std::tuple{
            field("id", &R::id, idOrEmptyFromJson),
            field("drawing_id", &R::drawingId, idOrEmptyFromJson),
            field("revision_number", &R::revisionNumber).required(),
            field("source", &R::source).required(),
            field("source_label", &R::sourceLabel),
            field("notes", &R::notes),
            field("thumbnail_url", &R::thumbnailUrl),
            field("created_at", &R::createdAt),
            field("created_by_id", &R::createdById, nullableIdFromJson),
            field("created_by_name", &R::createdByName),
            field("snapshot", &R::snapshot, strictObject),
            field("summary", &R::summary),
            field("changes", &R::changes, lenientRecordList<RevisionChange>),
            field("quotes", &R::quotes, lenientRecordList<RevisionQuote>),
        };
    }
};

}  // namespace calvora
