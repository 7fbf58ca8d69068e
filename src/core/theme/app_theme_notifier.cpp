#include "core/theme/app_theme_notifier.h"

#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "core/theme/theme_presets.h"

#include <QLoggingCategory>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcTheme, "calvora.theme")

QString themeKey(const char* key) {
    return QString::fromLatin1(key);
}

// A stored value of another type than the theme writes counts as a failed read.
struct WrongPreferenceType {};

template <typename T, typename Getter>
std::optional<T> readTyped(const PreferenceStore& store, const char* key, Getter getter) {
    const QString name = themeKey(key);
    if (!store.containsKey(name))
        return std::nullopt;
    std::optional<T> value = (store.*getter)(name);
    if (!value)
        throw WrongPreferenceType{};
    return value;
}

}  // namespace

std::optional<ThemeState> AppThemeNotifier::readStoredTheme(const PreferenceStore& store) {
    namespace K = ThemePreferenceKeys;
    try {
        const qint64 index = readTyped<qint64>(store, K::themeMode, &PreferenceStore::getInt).value_or(0);
        const std::optional<AppThemeMode> mode = appThemeModeFromIndex(index);
        if (!mode)
            return std::nullopt;

        // Malformed colour text is no failure: it reads as no colour.
        const std::optional<QString> seedText = readTyped<QString>(store, K::seedColor, &PreferenceStore::getString);

        ThemeState state;
        state.mode = *mode;
        state.themeMode = toThemeMode(*mode);
        state.seedColor = hexToColor(seedText);
        state.fontScale = readTyped<double>(store, K::fontScale, &PreferenceStore::getDouble).value_or(1.0);
        state.paddingScale = readTyped<double>(store, K::paddingScale, &PreferenceStore::getDouble).value_or(1.0);
        state.radiusScale = readTyped<double>(store, K::radiusScale, &PreferenceStore::getDouble).value_or(1.0);
        std::optional<bool> seasonal = readTyped<bool>(store, K::seasonal, &PreferenceStore::getBool);
        if (!seasonal)
            seasonal = readTyped<bool>(store, K::legacyHalloween, &PreferenceStore::getBool);
        state.seasonal = seasonal.value_or(false);
        return state;
    } catch (const WrongPreferenceType&) {
        return std::nullopt;
    }
}

namespace {

// The preload's work; a plain function so that its logging stays out of the coroutine frame.
ThemeState loadStoredThemeOrDefault(const std::shared_ptr<PreferenceStore>& store) {
    try {
        if (store) {
            if (std::optional<ThemeState> stored = AppThemeNotifier::readStoredTheme(*store))
                return *stored;
            qCInfo(lcTheme) << "Stored theme unreadable; using the default theme";
        }
    } catch (const std::exception& e) {
        qCInfo(lcTheme) << "Theme preload failed:" << e.what();
    }
    return ThemeState{};
}

}  // namespace

QCoro::Task<ThemeState> AppThemeNotifier::preloadTheme(std::shared_ptr<PreferenceStore> store) {
    co_return loadStoredThemeOrDefault(store);
}

ThemeState AppThemeNotifier::build() {
    return ref().read(preloadedThemeProvider).value_or(ThemeState{});
}

template <typename Write>
void AppThemeNotifier::writePreference(const char* key, Write&& write) {
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    if (!store)
        throw ThemePreferenceError(QStringLiteral("No preference store for %1").arg(themeKey(key)));
    if (!write(*store, themeKey(key)))
        throw ThemePreferenceError(QStringLiteral("Could not save %1: %2").arg(themeKey(key), store->errorString()));
}

QCoro::Task<> AppThemeNotifier::setThemeMode(AppThemeMode mode) {
    if (mode == state().mode)
        co_return;
    writePreference(ThemePreferenceKeys::themeMode, [mode](PreferenceStore& store, const QString& key) {
        return store.setInt(key, appThemeModeIndex(mode));
    });
    if (mounted())
        setState(state().copyWith(ThemeState::Changes().setMode(mode)));
}

QCoro::Task<> AppThemeNotifier::setSeedColor(std::optional<QColor> color) {
    if (color && !color->isValid())
        color.reset();
    if (sameSeedColor(color, state().seedColor))
        co_return;
    writePreference(ThemePreferenceKeys::seedColor, [&color](PreferenceStore& store, const QString& key) {
        return color ? store.setString(key, colorToHex(*color)) : store.remove(key);
    });
    if (!mounted())
        co_return;
    setState(color ? state().copyWith(ThemeState::Changes().setSeedColor(*color))
                   : state().copyWith(ThemeState::Changes().setClearSeedColor()));
}

QCoro::Task<> AppThemeNotifier::setFontScale(double scale) {
    if (scale == state().fontScale)
        co_return;
    writePreference(ThemePreferenceKeys::fontScale,
                    [scale](PreferenceStore& store, const QString& key) { return store.setDouble(key, scale); });
    if (mounted())
        setState(state().copyWith(ThemeState::Changes().setFontScale(scale)));
}

QCoro::Task<> AppThemeNotifier::setPaddingScale(double scale) {
    if (scale == state().paddingScale)
        co_return;
    writePreference(ThemePreferenceKeys::paddingScale,
                    [scale](PreferenceStore& store, const QString& key) { return store.setDouble(key, scale); });
    if (mounted())
        setState(state().copyWith(ThemeState::Changes().setPaddingScale(scale)));
}

QCoro::Task<> AppThemeNotifier::setRadiusScale(double scale) {
    if (scale == state().radiusScale)
        co_return;
    writePreference(ThemePreferenceKeys::radiusScale,
                    [scale](PreferenceStore& store, const QString& key) { return store.setDouble(key, scale); });
    if (mounted())
        setState(state().copyWith(ThemeState::Changes().setRadiusScale(scale)));
}

QCoro::Task<> AppThemeNotifier::setSeasonal(bool seasonal) {
    if (seasonal == state().seasonal)
        co_return;
    writePreference(ThemePreferenceKeys::seasonal,
                    [seasonal](PreferenceStore& store, const QString& key) { return store.setBool(key, seasonal); });
    if (mounted())
        setState(state().copyWith(ThemeState::Changes().setSeasonal(seasonal)));
}

}  // namespace calvora
