#pragma once

#include "core/theme/app_theme.h"

#include <memory>

class QWidget;

namespace calvora {

using ThemeRef = std::shared_ptr<const AppThemeData>;

// The theme in force for the whole program: the one the root view applied last, or the
// built-in light theme before that.
ThemeRef currentTheme();
void setCurrentTheme(AppThemeData theme);

// A theme for one widget and everything inside it (a dialog shown under another theme);
// clearWidgetTheme makes the widget follow its parent again.
void setWidgetTheme(QWidget* widget, AppThemeData theme);
void clearWidgetTheme(QWidget* widget);

// The theme a widget is shown under: the nearest theme set on it or an ancestor, else the
// program's. Never null; a null widget gives the program's theme.
ThemeRef themeOf(const QWidget* widget);

}  // namespace calvora
