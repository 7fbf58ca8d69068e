#pragma once

#include <QColor>
#include <QWidget>

#include "core/router/app/app_shell_texts.h"

namespace calvora {

// The texts of the shell's pages for a view: the catalogue of its localisation scope, or
// English while no scope exists (a page shown before the root view set one up).
AppShellTexts shellTextsFor(const QWidget* view);

// A large symbol drawn with the painter (the shell's pages have no icon set of their own).
class ShellGlyph : public QWidget {
    Q_OBJECT
public:
    enum class Shape { errorOutline, lockOutline };

    ShellGlyph(Shape shape, int size, QColor color, QWidget* parent = nullptr);

    Shape shape() const { return shape_; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
    QColor color_;
};

}  // namespace calvora
