#include "core/theme/theme_scope.h"

#include <QVariant>
#include <QWidget>

namespace calvora {

namespace {

constexpr const char* kWidgetThemeProperty = "calvoraTheme";

ThemeRef& currentThemeSlot() {
    // Process-wide on purpose: the theme in force mirrors the palette, font and style sheet applyTheme gave the
    // one QApplication, Qt's own application-wide state.
    static ThemeRef slot;
    return slot;
}

}  // namespace

ThemeRef currentTheme() {
    ThemeRef& slot = currentThemeSlot();
    if (!slot)
        slot = std::make_shared<const AppThemeData>(AppTheme::lightTheme());
    return slot;
}

void setCurrentTheme(AppThemeData theme) {
    currentThemeSlot() = std::make_shared<const AppThemeData>(std::move(theme));
}

void setWidgetTheme(QWidget* widget, AppThemeData theme) {
    if (!widget)
        return;
    const ThemeRef ref = std::make_shared<const AppThemeData>(std::move(theme));
    widget->setProperty(kWidgetThemeProperty, QVariant::fromValue(ref));
}

void clearWidgetTheme(QWidget* widget) {
    if (widget)
        widget->setProperty(kWidgetThemeProperty, QVariant());
}

ThemeRef themeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kWidgetThemeProperty);
        if (value.isValid()) {
            if (ThemeRef ref = value.value<ThemeRef>())
                return ref;
        }
    }
    return currentTheme();
}

}  // namespace calvora
