#pragma once

// The page change of the program's navigation: the incoming page zooms in and fades in
// over the glass backdrop; a page that is popped zooms back out over it. The light and dark
// themes install the same builder on the main router view.
//
//   routerView->setPageTransitionsBuilder(GlassPageTransitionsBuilder::forThemes());
#include "core/router/page_transitions_builder.h"

#include <QGraphicsEffect>

#include <memory>

namespace calvora {

// Draws its widget scaled about its centre and faded; the widget's own layout and painting
// are untouched.
class ZoomTransitionEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ZoomTransitionEffect(QObject* parent = nullptr);

    void setFrame(double scale, double opacity);
    double scale() const { return scale_; }
    double opacity() const { return opacity_; }

protected:
    void draw(QPainter* painter) override;

private:
    double scale_ = 1;
    double opacity_ = 1;
};

// The zoom page transition: a pushed page grows from 85 % to full size while it fades in
// over the first 60 % of the way; a popped page runs the other way and shrinks only to 90 %
// while it fades out. With the platform's animations turned off, pages change at once.
class ZoomPageTransitionsBuilder : public PageTransitionsBuilder {
public:
    explicit ZoomPageTransitionsBuilder(bool animationsDisabled = false) : animationsDisabled_(animationsDisabled) {}

    QWidget* buildTransitions(QWidget* page, QVariantAnimation* animation,
                              PageTransitionDirection direction) const override;
    int transitionDuration() const override;

    // Scale and opacity of the page at an animation value (0…1).
    static double scaleAt(double value, PageTransitionDirection direction);
    static double opacityAt(double value, PageTransitionDirection direction);

private:
    bool animationsDisabled_;
};

// Puts the page into a RouteGlassBackdrop that follows the primary animation and lets the
// delegate animate that backdrop in the page's place, so the backdrop moves with the page
// and shows only while the page's own transition runs.
class GlassPageTransitionsBuilder : public PageTransitionsBuilder {
public:
    explicit GlassPageTransitionsBuilder(std::shared_ptr<const PageTransitionsBuilder> delegate);

    const std::shared_ptr<const PageTransitionsBuilder>& delegate() const { return delegate_; }

    QWidget* buildTransitions(QWidget* page, QVariantAnimation* animation,
                              PageTransitionDirection direction) const override;
    int transitionDuration() const override;

    // What the light and dark themes install: the glass over the zoom transition, which
    // changes pages at once when the platform's animations are off.
    static std::shared_ptr<const GlassPageTransitionsBuilder> forThemes(bool animationsDisabled = false);

private:
    std::shared_ptr<const PageTransitionsBuilder> delegate_;
};

}  // namespace calvora
