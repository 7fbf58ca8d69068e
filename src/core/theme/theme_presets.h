#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// A colour offered in the preferences; choosing it makes it the seed colour (the
// "default" preset's colour selects the built-in scheme).
struct ThemePreset {
    QString id;
    // Name of the catalogue text that labels the preset.
    QString labelKey;
    QColor color;

    friend bool operator==(const ThemePreset&, const ThemePreset&) = default;
};

// default, warm_earth, forest_green, ocean, sunset, slate, in that order.
const QList<ThemePreset>& themePresets();

// The preset whose colour has the same 32-bit ARGB value, if any.
std::optional<ThemePreset> presetForColor(const std::optional<QColor>& color);

// Colour as text: "#" and six hexadecimal digits RRGGBB; opacity is not stored.
//
// hexToColor removes every "#", then accepts exactly six hexadecimal digits (either case)
// and gives the opaque colour; anything else (none, empty, other lengths, other
// characters) gives none.
std::optional<QColor> hexToColor(const std::optional<QString>& text);
// "#" and the colour's red, green and blue as two upper-case digits each.
QString colorToHex(const QColor& color);

}  // namespace calvora
