#include "data/models/crm/kanban_layout.h"

#include "data/models/company/record_rules.h"

namespace calvora {

bool KanbanFieldStyle::isDefault() const {
    return sizeScale == QLatin1String("default") && !colorHex && !weight && !bgHex;
}

std::optional<QColor> KanbanFieldStyle::color() const {
    return kanbanHexToColor(colorHex);
}

std::optional<QColor> KanbanFieldStyle::bgColor() const {
    return kanbanHexToColor(bgHex);
}

std::optional<QColor> kanbanHexToColor(const std::optional<QString>& text) {
    if (!text || text->size() != 7 || !text->startsWith(QLatin1Char('#')))
        return std::nullopt;
    const auto value = parseHexInteger(QStringView(*text).mid(1));
    if (!value)
        return std::nullopt;
    return QColor::fromRgba(0xFF000000U | static_cast<QRgb>(static_cast<quint64>(*value) & 0xFFFFFFU));
}

TextStyle applyKanbanFieldStyle(const TextStyle& base, const KanbanFieldStyle* style) {
    if (!style)
        return base;
    TextStyle out = base;
    double factor = 1.0;
    if (style->sizeScale == QLatin1String("small"))
        factor = 0.85;
    else if (style->sizeScale == QLatin1String("large"))
        factor = 1.25;
    else if (style->sizeScale == QLatin1String("xlarge"))
        factor = 1.5;
    else if (style->sizeScale == QLatin1String("huge"))
        factor = 2.0;
    out.fontSize = base.fontSize * factor;
    if (const auto colour = style->color())
        out.color = *colour;
    if (style->weight) {
        if (*style->weight == QLatin1String("normal"))
            out.fontWeight = FontWeight::w400;
        else if (*style->weight == QLatin1String("medium"))
            out.fontWeight = FontWeight::w500;
        else if (*style->weight == QLatin1String("semibold"))
            out.fontWeight = FontWeight::w600;
        else if (*style->weight == QLatin1String("bold"))
            out.fontWeight = FontWeight::w700;
    }
    return out;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(KanbanFieldStyle)
CALVORA_DEFINE_RECORD_FUNCTIONS(KanbanCardFieldPref)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectTableColumnPref)

}  // namespace calvora
