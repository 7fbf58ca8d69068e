#pragma once

// Building blocks of the shared views: a widget base that follows its theme, a painted
// rounded surface, and themed labels and buttons. Every colour, size and font comes from
// the theme (core/theme); views built from these restyle themselves when moved under
// another theme or when the theme is applied anew.

#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/icons/app_icons.h"

#include <QColor>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <optional>

namespace calvora {

// A view that styles itself from the theme it is shown under: restyle() runs before it is
// first shown or grabbed, and again when it moves under another parent or the palette of
// its surroundings changes (applyTheme on an ancestor).
class ThemedWidget : public QWidget {
    Q_OBJECT
public:
    explicit ThemedWidget(QWidget* parent = nullptr);

    ThemeRef theme() const { return themeOf(this); }

protected:
    virtual void restyle(const AppThemeData& theme) = 0;
    // Runs restyle() now with the current theme.
    void restyleNow();
    bool event(QEvent* event) override;

private:
    bool polished_ = false;
    bool restyling_ = false;
};

// A drop shadow under a surface: colour, blur radius and vertical offset.
struct SurfaceShadow {
    QColor color;
    double blur = 0;
    double offsetY = 0;
};

// A rounded surface: fill, optional 1-px border and optional shadow, painted by the widget
// itself. Children lay out inside padding() (plus the room the shadow takes).
class SurfaceFrame : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceFrame(QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    void setBorder(const std::optional<BorderSide>& border);
    void setRadius(const BorderRadius& radius);
    void setShadow(const std::optional<SurfaceShadow>& shadow);
    void setPadding(const QMargins& padding);

    QColor fill() const { return fill_; }
    std::optional<BorderSide> border() const { return border_; }
    BorderRadius radius() const { return radius_; }
    QMargins padding() const { return padding_; }
    // The painted surface inside the room kept for the shadow.
    QRectF surfaceRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateMargins();
    QMargins shadowMargins() const;

    QColor fill_;
    std::optional<BorderSide> border_;
    BorderRadius radius_;
    std::optional<SurfaceShadow> shadow_;
    QMargins padding_;
};

// Text in a role of the theme's type scale, in a colour (none: the role's own colour) and
// optionally another weight.
QLabel* makeText(const QString& text, const AppThemeData& theme, TextRole role,
                 std::optional<QColor> color = std::nullopt, std::optional<FontWeight> weight = std::nullopt,
                 QWidget* parent = nullptr);
void styleText(QLabel* label, const AppThemeData& theme, TextRole role, std::optional<QColor> color = std::nullopt,
               std::optional<FontWeight> weight = std::nullopt);

// The kinds of push button the theme styles.
enum class ButtonKind { elevated, filled, outlined, text };

// A push button of a kind, with an optional leading icon; destructive buttons take the
// theme's error colour (filled: as background; otherwise as text and outline).
QPushButton* makeButton(ButtonKind kind, const QString& label, std::optional<AppIcon> icon = std::nullopt,
                        QWidget* parent = nullptr);
void styleButton(QPushButton* button, const AppThemeData& theme, ButtonKind kind,
                 std::optional<AppIcon> icon = std::nullopt, bool destructive = false);
// The foreground colour the theme gives a button of that kind.
QColor buttonForeground(const AppThemeData& theme, ButtonKind kind, bool destructive = false);

// A round, flat icon button (`size` the icon's size) with a tool tip.
QToolButton* makeIconButton(AppIcon icon, const QColor& color, double size, const QString& toolTip,
                            QWidget* parent = nullptr);
void styleIconButton(QToolButton* button, AppIcon icon, const QColor& color, double size);

// A fixed-size spacer widget (a gap in a row or column).
QWidget* makeGap(int width, int height, QWidget* parent = nullptr);

// A translucent glass fill made solid over the theme's surface. Modal surfaces use it: the
// desktop has no backdrop blur, so what lies under them would show through the glass.
QColor solidGlass(const AppThemeData& theme, const QColor& glassFill);

// The on-surface-variant colour of the theme (on-surface where a theme lacks it).
QColor onSurfaceVariantOf(const AppThemeData& theme);

}  // namespace calvora
