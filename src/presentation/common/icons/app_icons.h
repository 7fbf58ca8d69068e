#pragma once

// The program's icon set: Material Design icons drawn from vector outlines in any colour
// and size, so shared views and screens never ship bitmaps or depend on a desktop theme.
//
//   auto* icon = new IconView(AppIcon::errorOutline, 20, Qt::white);   // a widget
//   button->setIcon(appIcon(AppIcon::add, theme->colorScheme.onPrimary, 18));
//   paintAppIcon(painter, AppIcon::close, rect, color);                  // in a painter
//
// Add an icon: one row in material_icons.inc (its inner SVG elements on a 24 × 24 grid).

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace calvora {

enum class AppIcon {
#define CALVORA_ICON(name, markup) name,
#include "presentation/common/icons/material_icons.inc"
#undef CALVORA_ICON
};

// The icon's name as written in the table ("errorOutline").
QString appIconName(AppIcon icon);
// The icon of a name, or none.
std::optional<AppIcon> appIconFromName(const QString& name);

// Draws the icon scaled into `rect` in `color`.
void paintAppIcon(QPainter& painter, AppIcon icon, const QRectF& rect, const QColor& color);
// The icon as a square pixmap `size` logical pixels wide at the device pixel ratio.
QPixmap appIconPixmap(AppIcon icon, const QColor& color, double size, qreal devicePixelRatio = 1.0);
// The icon for buttons and menus: normal in `color`, disabled in `color` at 38 %.
QIcon appIcon(AppIcon icon, const QColor& color, double size = 24);

// A widget that shows one icon, `size` square, in a colour.
class IconView : public QWidget {
    Q_OBJECT
public:
    IconView(AppIcon icon, double size, const QColor& color, QWidget* parent = nullptr);

    AppIcon icon() const { return icon_; }
    QColor color() const { return color_; }
    double iconSize() const { return size_; }

    void setIcon(AppIcon icon);
    void setColor(const QColor& color);
    void setIconSize(double size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon icon_;
    double size_;
    QColor color_;
};

}  // namespace calvora
