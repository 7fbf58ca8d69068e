#pragma once

// How the projects board looks: the company's style of each card field, and each user's
// own card layout and table columns.
#include "core/json/record.h"
#include "core/theme/app_theme.h"

#include <QColor>
#include <QString>

#include <optional>

namespace calvora {

// A card field's style, set per company. Its JSON keys are camelCase on the wire.
struct KanbanFieldStyle {
    QString sizeScale = QStringLiteral("default");  // "small", "default", "large", "xlarge", "huge"
    std::optional<QString> colorHex;                // "#RRGGBB"
    std::optional<QString> weight;                  // "normal", "medium", "semibold", "bold"
    std::optional<QString> bgHex;                   // "#RRGGBB"

    CALVORA_RECORD_FUNCTIONS(KanbanFieldStyle);
    static constexpr std::string_view recordName = "KanbanFieldStyle";
    static constexpr auto fields() {
        using R = KanbanFieldStyle;
        return std::tuple{
            field("sizeScale", &R::sizeScale),
            field("colorHex", &R::colorHex),
            field("weight", &R::weight),
            field("bgHex", &R::bgHex),
        };
    }

    // The plain style; the card styles holder drops such entries from the company's map.
    bool isDefault() const;
    std::optional<QColor> color() const;
    std::optional<QColor> bgColor() const;
};

// "#" and exactly six hexadecimal digits (a sign after "#" is read as part of the number)
// give that opaque colour; anything else gives none.
std::optional<QColor> kanbanHexToColor(const std::optional<QString>& text);

// `base` with the style laid over it: the size scaled by sizeScale ("small" 0.85, "large"
// 1.25, "xlarge" 1.5, "huge" 2, else 1), the style's colour when it reads, its weight when
// it is one of the four. No style leaves `base` unchanged.
TextStyle applyKanbanFieldStyle(const TextStyle& base, const KanbanFieldStyle* style);

struct KanbanCardFieldPref {
    QString key;
    QString zone;
    bool visible = false;
    qint64 order = 0;

    CALVORA_RECORD_FUNCTIONS(KanbanCardFieldPref);
    static constexpr std::string_view recordName = "KanbanCardFieldPref";
    static constexpr auto fields() {
        using R = KanbanCardFieldPref;
        return std::tuple{
            field("key", &R::key).required(),
            field("zone", &R::zone).required(),
            field("visible", &R::visible).required(),
            field("order", &R::order).required(),
        };
    }
};

struct ProjectTableColumnPref {
    QString key;
    bool visible = false;
    qint64 order = 0;

    CALVORA_RECORD_FUNCTIONS(ProjectTableColumnPref);
    static constexpr std::string_view recordName = "ProjectTableColumnPref";
    static constexpr auto fields() {
        using R = ProjectTableColumnPref;
        return std::tuple{
            field("key", &R::key).required(),
            field("visible", &R::visible).required(),
            field("order", &R::order).required(),
        };
    }
};

}  // namespace calvora
