#pragma once

// A company's own calendar activity types, and its colours for the built-in ones.
#include "core/json/record.h"
#include "data/models/company/material_icon.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// The list reader of "counts_as": a list gives the text form of each element (null gives
// "null"); anything else gives an empty list.
QList<QString> stringListFromJson(const Json& value);

struct CompanyActivityType {
    QString id = QStringLiteral("null");
    QString key;
    QString name;
    QString colorHex = QStringLiteral("#607D8B");
    QString iconName = QStringLiteral("event");
    qint64 defaultDurationMinutes = 60;
    bool tracksTime = true;
    bool requiresTravel = true;
    std::optional<qint64> defaultAssigneeId;
    std::optional<QString> defaultAssigneeName;
    QList<QString> countsAs;  // built-in type names this type counts as ("install", ...)
    qint64 sortOrder = 0;
    bool isActive = true;

    CALVORA_RECORD_FUNCTIONS(CompanyActivityType);
    static constexpr std::string_view recordName = "CompanyActivityType";
    static constexpr auto fields() {
        using R = CompanyActivityType;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("key", &R::key).required(),
            field("name", &R::name).required(),
            field("color_hex", &R::colorHex),
            field("icon_name", &R::iconName),
            field("default_duration_minutes", &R::defaultDurationMinutes),
            field("tracks_time", &R::tracksTime),
            field("requires_travel", &R::requiresTravel),
            field("default_assignee_id", &R::defaultAssigneeId),
            field("default_assignee_name", &R::defaultAssigneeName),
            field("counts_as", &R::countsAs, stringListFromJson),
            field("sort_order", &R::sortOrder),
            field("is_active", &R::isActive),
        };
    }

    // The glyph of iconName in the stage icon table; "event" for a name outside it.
    MaterialIcon icon() const;
    // colorHex without its first "#", read as hexadecimal: six digits give an opaque
    // colour, other lengths the value as ARGB; 0xFF607D8B when it does not read.
    QColor color() const;
};

struct ActivityColorSettings {
    // Built-in activity type name ("template", "install", ...) to a colour text.
    OrderedMap<QString, QString> colors;

    CALVORA_RECORD_FUNCTIONS(ActivityColorSettings);
    static constexpr std::string_view recordName = "ActivityColorSettings";
    static constexpr auto fields() { return std::tuple{field("colors", &ActivityColorSettings::colors)}; }
};

}  // namespace calvora
