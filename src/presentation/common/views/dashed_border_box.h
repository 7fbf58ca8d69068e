#pragma once

// A box with a dashed outline, for drop zones and empty placeholders:
//
//   auto* slot = new DashedBorderBox(placeholderLabel, theme.colorScheme.outline, this);
//
// The content is padded by 8 on every side; the outline is the box's rectangle with
// corners of radius 8, stroked 1 wide as dashes 4 long with gaps of 4, starting again at
// each contour. It repaints only when the colour changes.

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace calvora {

// The dashes along every closed contour of `outline`: from distance d to min(d + dash,
// length), then on by dash + gap, while d is below the contour's length.
QList<QPainterPath> dashedSegments(const QPainterPath& outline, double dash = 4, double gap = 4);

class DashedBorderBox : public QWidget {
    Q_OBJECT
public:
    explicit DashedBorderBox(QWidget* content, const QColor& color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return color_; }
    QWidget* content() const { return content_; }

    static constexpr double kRadius = 8;
    static constexpr double kStrokeWidth = 1;
    static constexpr double kDashLength = 4;
    static constexpr double kDashGap = 4;
    static constexpr int kPadding = 8;

    // The outline the dashes follow for a box of `size` (radius 8, not scaled).
    static QPainterPath outlineFor(const QSizeF& size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> content_;
    QColor color_;
};

}  // namespace calvora
