#pragma once

// Loading skeletons: grey placeholder boxes (SkeletonContainer) inside ShimmerLoading,
// which sweeps a highlight band over them once every 1.5 s while data loads.
//
//   auto* card = new QWidget;                       // a skeleton of a piece card
//   auto* column = new QVBoxLayout(card);
//   column->addWidget(new SkeletonContainer(std::nullopt, 120, 12));
//   column->addWidget(new SkeletonContainer(140, 14, 4));
//   auto* shimmer = new ShimmerLoading(card, this);  // owns the card
//
// Where the skeleton is drawn its pixels take the band's colour (source-atop); elsewhere
// nothing is drawn. The animation runs while the view is shown and stops when hidden.

#include "core/theme/app_theme.h"

#include <QColor>
#include <QGradientStops>
#include <QLinearGradient>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace calvora {

// The band for animation value t (-2 … 2) over a content `width` wide: a horizontal
// gradient from x = width/2 · (1 + t) to x = width/2 · (2 + t), padded beyond its ends.
QLinearGradient shimmerGradient(double t, double width, const QColor& base, const QColor& highlight);
// The animation value at progress 0 … 1 of a cycle: -2 … 2 on an ease-in-out curve.
double shimmerValueAt(double progress);

class ShimmerLoading : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerLoading(QWidget* content, QWidget* parent = nullptr);
    ~ShimmerLoading() override;

    QWidget* content() const { return content_; }
    // The current animation value t (-2 … 2).
    double value() const { return value_; }
    bool isRunning() const;
    // Colours other than the theme's (AppImage's shimmer uses the same pair).
    void setColors(std::optional<QColor> base, std::optional<QColor> highlight);

    // The band of the current frame across the content.
    QLinearGradient currentGradient() const;

    static constexpr int kCycleMs = 1500;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> content_;
    QVariantAnimation* animation_ = nullptr;
    double value_ = -2;
    std::optional<QColor> base_;
    std::optional<QColor> highlight_;
};

// A grey placeholder box: the given width (none fills the width offered) and height,
// every corner rounded with the radius as it stands (the theme's radius scale does not
// apply here), an optional margin, filled with the surface-container-highest colour.
class SkeletonContainer : public QWidget {
    Q_OBJECT
public:
    SkeletonContainer(std::optional<double> width, double height, double radius = 8, QWidget* parent = nullptr);

    void setMargin(const EdgeInsets& margin);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> width_;
    double height_;
    double radius_;
    EdgeInsets margin_;
};

}  // namespace calvora
