#pragma once

// Shared helpers of the display views: colour roles with their fallbacks, the fixed status
// colours, fonts of the theme's text roles, labels styled from the theme and icons tinted
// to one colour. Screens may use them too; they hold no state.

#include "core/theme/app_theme.h"
#include "core/theme/color_scheme.h"
#include "l10n/app_localizations.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QLabel;
class QPainter;
class QWidget;

namespace calvora {

// Colour roles a scheme may lack, each with the role it falls back to.
namespace SchemeRoles {
// Surface container highest, else surface.
QColor highestSurface(const ColorScheme& scheme);
// Surface container high, else surface.
QColor highSurface(const ColorScheme& scheme);
// On-surface variant (muted text), else on-surface.
QColor mutedText(const ColorScheme& scheme);
// Primary container, else primary.
QColor primaryContainer(const ColorScheme& scheme);
// On-primary container, else on-primary.
QColor onPrimaryContainer(const ColorScheme& scheme);
// Tertiary, else secondary.
QColor tertiary(const ColorScheme& scheme);
// Outline, else on-background.
QColor outline(const ColorScheme& scheme);
}  // namespace SchemeRoles

// An accent colour made to stand out on the theme's background: unchanged in the light
// theme; in the dark theme its HSL lightness raised to at least 0.62 and its saturation
// held to at most 0.6.
QColor accentOn(const QColor& color, Brightness brightness);

// Columns of the KPI card grid: 4 when the grid is wide (600 or more), else 2.
int kpiGridColumns(bool wide);

// The font of a text role, optionally with another weight or pixel size.
QFont roleFont(const AppThemeData& theme, TextRole role, std::optional<FontWeight> weight = std::nullopt,
               std::optional<double> pixelSize = std::nullopt);
// The same for a text style.
QFont styleFont(const AppThemeData& theme, const TextStyle& style);

// Gives a label its font and text colour (palette roles WindowText and Text).
void styleLabel(QLabel* label, const QFont& font, const QColor& color);

// A monochrome icon drawn at `size` logical pixels in one colour (its shape kept, its own
// colours replaced). A null icon gives a transparent pixmap.
QPixmap tintedIconPixmap(const QIcon& icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);
// The same painted into `rect`.
void paintTintedIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QColor& color);

// A text made selectable (mouse and keyboard) with the platform's copy menu.
void makeSelectable(QLabel* label);

// The text catalogue for a view: its localisation scope's, or English while no scope
// exists (a view made before the root view set one up, or in a test).
AppLocalizations viewTexts(const QWidget* view);

// Calls `changed` whenever the width of the view's top-level window changes (and when the
// view is shown, since it may have moved to another window). Views whose form depends on
// the window width (the 600 and 900 breakpoints) keep one as a child.
class WindowWidthWatcher : public QObject {
public:
    WindowWidthWatcher(QWidget* view, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebind();

    QWidget* view_;
    QPointer<QWidget> window_;
    std::function<void()> changed_;
};

// True for the events after which a view must take its colours and fonts again
// (palette, style or font of the widget or the application changed).
bool isThemeChange(const QEvent* event);

}  // namespace calvora
