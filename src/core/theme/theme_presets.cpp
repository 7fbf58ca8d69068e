#include "core/theme/theme_presets.h"

namespace calvora {

const QList<ThemePreset>& themePresets() {
    static const QList<ThemePreset> presets = {
        {QStringLiteral("default"), QStringLiteral("presetDefault"), QColor::fromRgba(0xFF586F7D)},
        {QStringLiteral("warm_earth"), QStringLiteral("presetWarmEarth"), QColor::fromRgba(0xFF8B6F47)},
        {QStringLiteral("forest_green"), QStringLiteral("presetForestGreen"), QColor::fromRgba(0xFF4A7C59)},
        {QStringLiteral("ocean"), QStringLiteral("presetOcean"), QColor::fromRgba(0xFF2E6B8A)},
        {QStringLiteral("sunset"), QStringLiteral("presetSunset"), QColor::fromRgba(0xFFC4563A)},
        {QStringLiteral("slate"), QStringLiteral("presetSlate"), QColor::fromRgba(0xFF64748B)},
    };
    return presets;
}

std::optional<ThemePreset> presetForColor(const std::optional<QColor>& color) {
    if (!color || !color->isValid())
        return std::nullopt;
    for (const ThemePreset& preset : themePresets()) {
        if (preset.color.rgba() == color->rgba())
            return preset;
    }
    return std::nullopt;
}

std::optional<QColor> hexToColor(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    QString digits = *text;
    digits.remove(QLatin1Char('#'));
    if (digits.size() != 6)
        return std::nullopt;
    // Only the digits themselves: no sign, no blanks, no "0x".
    for (const QChar c : digits) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            return std::nullopt;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(0xFF000000u | value);
}

QString colorToHex(const QColor& color) {
    const QColor rgb = color.toRgb();
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace calvora
