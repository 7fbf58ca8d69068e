#include "core/theme/theme_state.h"

namespace calvora {

ThemeMode toThemeMode(AppThemeMode mode) {
    switch (mode) {
        case AppThemeMode::system:
            return ThemeMode::system;
        case AppThemeMode::light:
            return ThemeMode::light;
        case AppThemeMode::dark:
            return ThemeMode::dark;
    }
    return ThemeMode::system;
}

int appThemeModeIndex(AppThemeMode mode) {
    return int(mode);
}

std::optional<AppThemeMode> appThemeModeFromIndex(qint64 index) {
    switch (index) {
        case 0:
            return AppThemeMode::system;
        case 1:
            return AppThemeMode::light;
        case 2:
            return AppThemeMode::dark;
        default:
            return std::nullopt;
    }
}

QString toString(AppThemeMode mode) {
    switch (mode) {
        case AppThemeMode::system:
            return QStringLiteral("AppThemeMode.system");
        case AppThemeMode::light:
            return QStringLiteral("AppThemeMode.light");
        case AppThemeMode::dark:
            return QStringLiteral("AppThemeMode.dark");
    }
    return {};
}

bool sameSeedColor(const std::optional<QColor>& a, const std::optional<QColor>& b) {
    if (!a || !b)
        return !a && !b;
    return a->rgba() == b->rgba();
}

ThemeState ThemeState::copyWith(const Changes& changes) const {
    ThemeState next = *this;
    if (changes.mode) {
        next.mode = *changes.mode;
        next.themeMode = toThemeMode(*changes.mode);
    }
    if (changes.clearSeedColor)
        next.seedColor.reset();
    else if (changes.seedColor)
        next.seedColor = changes.seedColor;
    if (changes.fontScale)
        next.fontScale = *changes.fontScale;
    if (changes.paddingScale)
        next.paddingScale = *changes.paddingScale;
    if (changes.radiusScale)
        next.radiusScale = *changes.radiusScale;
    if (changes.seasonal)
        next.seasonal = *changes.seasonal;
    return next;
}

bool operator==(const ThemeState& a, const ThemeState& b) {
    return a.mode == b.mode && a.themeMode == b.themeMode && sameSeedColor(a.seedColor, b.seedColor) &&
           a.fontScale == b.fontScale && a.paddingScale == b.paddingScale && a.radiusScale == b.radiusScale &&
           a.seasonal == b.seasonal;
}

EffectiveThemeInputs effectiveThemeInputs(const ThemeState& state, const QDateTime& now) {
    EffectiveThemeInputs inputs;
    inputs.themeMode = state.themeMode;
    inputs.seedColor = state.seedColor;
    inputs.fontScale = state.fontScale;
    inputs.paddingScale = state.paddingScale;
    inputs.radiusScale = state.radiusScale;
    if (!state.seasonal)
        return inputs;
    inputs.season = currentSeason(now);
    if (inputs.season) {
        inputs.seedColor = inputs.season->color;
        if (inputs.season->forceDark)
            inputs.themeMode = ThemeMode::dark;
    }
    return inputs;
}

}  // namespace calvora
