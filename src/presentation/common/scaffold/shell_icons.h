#pragma once

// The glyphs the app shell draws (navigation, banners, tab strip, dialogs), from the same
// Material Design set as the program's icon set, in any colour and size. Names are the
// glyph names in camelCase, as the workspace tab specs carry them ("viewKanban").
//
// Add an icon: one row in shell_icons.inc.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace calvora {

enum class ShellIcon {
#define CALVORA_SHELL_ICON(name, markup) name,
#include "presentation/common/scaffold/shell_icons.inc"
#undef CALVORA_SHELL_ICON
};

QString shellIconName(ShellIcon icon);
std::optional<ShellIcon> shellIconFromName(const QString& name);

void paintShellIcon(QPainter& painter, ShellIcon icon, const QRectF& rect, const QColor& color);
QPixmap shellIconPixmap(ShellIcon icon, const QColor& color, double size, qreal devicePixelRatio = 1.0);
// For buttons and menus: normal in `color`, disabled at 38 %.
QIcon shellIcon(ShellIcon icon, const QColor& color, double size = 24);

// One glyph, `size` square, in a colour; takes no pointer input.
class ShellIconView : public QWidget {
    Q_OBJECT
public:
    ShellIconView(ShellIcon icon, double size, const QColor& color, QWidget* parent = nullptr);

    ShellIcon icon() const { return icon_; }
    QColor color() const { return color_; }
    void setIcon(ShellIcon icon);
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShellIcon icon_;
    double size_;
    QColor color_;
};

}  // namespace calvora
