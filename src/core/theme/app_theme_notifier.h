#pragma once

#include "core/state/notifier.h"
#include "core/state/providers.h"
#include "core/theme/theme_state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace calvora {

class PreferenceStore;

// A theme choice that could not be kept in the preference store; the state is unchanged.
class ThemePreferenceError : public std::runtime_error {
public:
    explicit ThemePreferenceError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The preference keys of the theme choice.
namespace ThemePreferenceKeys {
inline constexpr auto themeMode = "theme_mode";
inline constexpr auto seedColor = "theme_seed_color";
inline constexpr auto fontScale = "theme_font_scale";
inline constexpr auto paddingScale = "theme_padding_scale";
inline constexpr auto radiusScale = "theme_radius_scale";
inline constexpr auto seasonal = "theme_seasonal";
// The earlier name of the seasonal switch, read only when "theme_seasonal" is absent.
inline constexpr auto legacyHalloween = "theme_halloween";
}  // namespace ThemePreferenceKeys

// The theme start-up read from the device's preferences before the first frame (see
// AppThemeNotifier::preloadTheme); start-up overrides it with what its preload gave. None:
// the theme starts from the default state.
inline const Provider<std::optional<ThemeState>> preloadedThemeProvider{
    "preloadedThemeProvider", [](Ref) { return std::optional<ThemeState>(); }};

// Holds the user's theme choice and keeps it in the device's preference store, the
// container's preferenceStoreProvider (with a null store there every setter fails). Every
// setter writes the preference first and changes the state only after the write
// succeeded; a value equal to the current one writes nothing.
class AppThemeNotifier : public Notifier<ThemeState> {
public:
    // The stored choice of `store`. Never fails: a missing store, a value of the wrong type
    // or a mode index outside 0…2 give the default state (none of the other stored values
    // is used then).
    static QCoro::Task<ThemeState> preloadTheme(std::shared_ptr<PreferenceStore> store);
    // The state the stored preferences describe, or none where preloadTheme would fall
    // back to the default state.
    static std::optional<ThemeState> readStoredTheme(const PreferenceStore& store);

    // The container's preloaded theme (preloadedThemeProvider), else the default state.
    ThemeState build() override;

    QCoro::Task<> setThemeMode(AppThemeMode mode);
    // None removes the stored colour; a colour is stored as "#RRGGBB".
    QCoro::Task<> setSeedColor(std::optional<QColor> color);
    QCoro::Task<> setFontScale(double scale);
    QCoro::Task<> setPaddingScale(double scale);
    QCoro::Task<> setRadiusScale(double scale);
    QCoro::Task<> setSeasonal(bool seasonal);

private:
    // Runs `write` on the store; throws ThemePreferenceError when it fails.
    template <typename Write>
    void writePreference(const char* key, Write&& write);
};

// Watched by the root view; dropped when nothing watches it.
inline const NotifierProvider<AppThemeNotifier> appThemeProvider{"appThemeProvider", {.autoDispose = true}};

}  // namespace calvora
