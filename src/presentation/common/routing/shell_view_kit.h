#pragma once

#include <QColor>
#include <QWidget>

#include "presentation/common/routing/app_shell_texts.h"

namespace calvora {

// The texts of the shell's pages for a view: the catalogue of its localisation scope, or
// English while no scope exists (a page shown before the root view set one up).
AppShellTexts shellTextsFor(const QWidget* view);

// The outlined padlock of the access-denied wall, drawn with the painter (the icon set has
// the open lock only).
class LockGlyph : public QWidget {
    Q_OBJECT
public:
    LockGlyph(int size, QColor color, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace calvora
