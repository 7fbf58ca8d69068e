#pragma once

// A company line style with which the painters draw edges, splashes and reference lines.
#include "core/json/record.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace calvora {

enum class LinePattern { solid, dashed, dotted, dashDot };

constexpr auto enumTable(LinePattern) {
    return makeEnumTable<LinePattern>("LinePattern", {
                                                         {LinePattern::solid, "solid"},
                                                         {LinePattern::dashed, "dashed"},
                                                         {LinePattern::dotted, "dotted"},
                                                         {LinePattern::dashDot, "dash_dot", "dashDot"},
                                                     });
}

enum class StyleType { finished, unfinished, reference };

constexpr auto enumTable(StyleType) {
    return makeEnumTable<StyleType>("StyleType", {
                                                     {StyleType::finished, "finished"},
                                                     {StyleType::unfinished, "unfinished"},
                                                     {StyleType::reference, "reference"},
                                                 });
}

struct DrawingLineStyle {
    QString id;
    std::optional<QString> companyId;
    QString name;
    QString shortName;  // the label drawn for an edge of this finish
    QString slug;       // the painters look styles up by it
    QString color;      // "RRGGBB" or "AARRGGBB", with or without "#"
    LinePattern linePattern = LinePattern::solid;
    qint64 strokeWidth = 2;
    QString kerf = QStringLiteral("0\"");  // zero inches
    QString offset = QStringLiteral("0\"");
    std::optional<QString> dxfExport;
    StyleType styleType = StyleType::unfinished;
    std::optional<QString> subType;
    bool isActive = true;
    qint64 sortOrder = 0;

    // The colour as 0xAARRGGBB; a text that is not six or eight hexadecimal digits after
    // its first "#" gives the grey 0xFF9E9E9E.
    quint32 colorValue() const;
    // Dash and gap lengths, alternating from a dash; none for a solid line.
    std::optional<QList<double>> dashPattern() const;

    static DrawingLineStyle fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DrawingLineStyle);
    static constexpr std::string_view recordName = "DrawingLineStyle";
    static constexpr auto fields() {
        using L = DrawingLineStyle;
        return std::tuple{
            field("id", &L::id).required(),
            field("company_id", &L::companyId),
            field("name", &L::name).required(),
            field("short_name", &L::shortName).required(),
            field("slug", &L::slug).required(),
            field("color", &L::color).required(),
            field("line_pattern", &L::linePattern),
            field("stroke_width", &L::strokeWidth),
            field("kerf", &L::kerf),
            field("offset", &L::offset),
            field("dxf_export", &L::dxfExport),
            field("style_type", &L::styleType),
            field("sub_type", &L::subType),
            field("is_active", &L::isActive),
            field("sort_order", &L::sortOrder),
        };
    }
};

}  // namespace calvora
