#pragma once

// The glyphs of the sign-in screens that the shared icon set (presentation/common/icons)
// does not have: the field icons (e-mail, lock, person), the show/hide eye, the other
// devices of the session-ended notice, the mail, send, forward and check-circle glyphs.
// Drawn from vector outlines in any colour and size, like the shared set.
//
// Add an icon: one row in auth_icons.inc.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace calvora {

enum class AuthIcon {
#define CALVORA_AUTH_ICON(name, markup) name,
#include "presentation/features/auth/widgets/auth_icons.inc"
#undef CALVORA_AUTH_ICON
};

void paintAuthIcon(QPainter& painter, AuthIcon icon, const QRectF& rect, const QColor& color);
QPixmap authIconPixmap(AuthIcon icon, const QColor& color, double size, qreal devicePixelRatio = 1.0);
// For buttons and line edits: normal in `color`, disabled at 38 %.
QIcon authIcon(AuthIcon icon, const QColor& color, double size = 24);

// One glyph, `size` square, in a colour.
class AuthIconView : public QWidget {
    Q_OBJECT
public:
    AuthIconView(AuthIcon icon, double size, const QColor& color, QWidget* parent = nullptr);

    AuthIcon icon() const { return icon_; }
    QColor color() const { return color_; }
    void setIcon(AuthIcon icon);
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AuthIcon icon_;
    double size_;
    QColor color_;
};

}  // namespace calvora
