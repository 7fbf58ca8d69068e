#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/seasonal_theme.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace calvora {

// The user's choice of mode, stored by its index: system 0, light 1, dark 2.
enum class AppThemeMode { system, light, dark };

// The mode the window is shown in (system: follow the platform).
enum class ThemeMode { system, light, dark };

ThemeMode toThemeMode(AppThemeMode mode);
int appThemeModeIndex(AppThemeMode mode);
// None for an index outside 0…2.
std::optional<AppThemeMode> appThemeModeFromIndex(qint64 index);
// "AppThemeMode.system", "AppThemeMode.light", "AppThemeMode.dark".
QString toString(AppThemeMode mode);

// The user's choice of look. Immutable: changes make a new state through copyWith.
struct ThemeState {
    AppThemeMode mode = AppThemeMode::system;
    // Always toThemeMode(mode).
    ThemeMode themeMode = ThemeMode::system;
    // Custom primary colour; none gives the built-in schemes.
    std::optional<QColor> seedColor;
    // Multiplies the platform's text scale.
    double fontScale = 1.0;
    double paddingScale = 1.0;
    double radiusScale = 1.0;
    bool seasonal = false;

    // The fields to replace, named one by one:
    //   state.copyWith(ThemeState::Changes().setMode(AppThemeMode::dark).setFontScale(1.15))
    // With clearSeedColor the seed colour becomes none whatever setSeedColor gave.
    struct Changes {
        std::optional<AppThemeMode> mode;
        std::optional<QColor> seedColor;
        bool clearSeedColor = false;
        std::optional<double> fontScale;
        std::optional<double> paddingScale;
        std::optional<double> radiusScale;
        std::optional<bool> seasonal;

        Changes& setMode(AppThemeMode value) {
            mode = value;
            return *this;
        }
        Changes& setSeedColor(const QColor& value) {
            seedColor = value;
            return *this;
        }
        Changes& setClearSeedColor(bool value = true) {
            clearSeedColor = value;
            return *this;
        }
        Changes& setFontScale(double value) {
            fontScale = value;
            return *this;
        }
        Changes& setPaddingScale(double value) {
            paddingScale = value;
            return *this;
        }
        Changes& setRadiusScale(double value) {
            radiusScale = value;
            return *this;
        }
        Changes& setSeasonal(bool value) {
            seasonal = value;
            return *this;
        }
    };
    ThemeState copyWith(const Changes& changes) const;

    friend bool operator==(const ThemeState& a, const ThemeState& b);
};

// Colour equality as the state compares seed colours: none equals none, colours by their
// 32-bit ARGB value.
bool sameSeedColor(const std::optional<QColor>& a, const std::optional<QColor>& b);

// What the root view builds its themes from once the season is taken into account.
struct EffectiveThemeInputs {
    ThemeMode themeMode = ThemeMode::system;
    std::optional<QColor> seedColor;
    double fontScale = 1.0;
    double paddingScale = 1.0;
    double radiusScale = 1.0;
    // The season shown (seasonal themes on and a season running), else none.
    std::optional<Season> season;
};

// With seasonal themes on during a season, the season's colour is the seed and a
// dark-forcing season shows the dark theme whatever the mode; otherwise the user's own
// choice applies unchanged.
EffectiveThemeInputs effectiveThemeInputs(const ThemeState& state, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace calvora
