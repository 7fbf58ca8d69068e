#pragma once

// Icons as the records name them: glyphs of the Material Icons font, by glyph name and
// variant. The records only choose the glyph; the views that paint it look the name up in
// the icon font they ship.
#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct MaterialIcon {
    enum class Style { filled, outlined };

    QString name;
    Style style = Style::filled;
    // Set for glyphs that the font has no name for; the name is then empty.
    char32_t codePoint = 0;

    static MaterialIcon filled(const QString& name) { return {name, Style::filled, 0}; }
    static MaterialIcon outlined(const QString& name) { return {name, Style::outlined, 0}; }
    static MaterialIcon fromCodePoint(char32_t codePoint) { return {QString(), Style::filled, codePoint}; }

    friend bool operator==(const MaterialIcon&, const MaterialIcon&) = default;
};

// The icon names that workflow stages and company activity types may carry, in the order
// the icon pickers offer them (81 names, each the glyph of the same name).
const QList<QString>& stageIconNames();

// The glyph of a name of the table above; none for a name outside it (exact match).
std::optional<MaterialIcon> stageIconFor(const QString& name);

}  // namespace calvora
