#pragma once

// How a router view animates a page change. A router view without a builder swaps pages at
// once; with one, every change of its top page runs one "primary" animation from 0 to 1
// (a push) or back from 1 to 0 (a pop) and shows, over the page's place, the view the
// builder makes for it. The view stands for the page only while the animation runs: the
// live page already sits in place underneath, keeps its focus and gets the pointer, and the
// view is deleted when the animation ends.
//
//   class FadeTransitions : public PageTransitionsBuilder {
//   public:
//       QWidget* buildTransitions(QWidget* page, QVariantAnimation* animation,
//                                 PageTransitionDirection) const override {
//           auto* effect = new QGraphicsOpacityEffect(page);
//           page->setGraphicsEffect(effect);
//           QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
//                            [effect](const QVariant& v) { effect->setOpacity(v.toDouble()); });
//           return page;
//       }
//   };
//   routerView->setPageTransitionsBuilder(std::make_shared<FadeTransitions>());
#include <memory>

class QVariantAnimation;
class QWidget;

namespace calvora {

enum class PageTransitionDirection {
    push,  // the page comes in: the animation runs forward, 0 to 1
    pop,   // the page leaves: the animation runs backward, 1 to 0
};

class PageTransitionsBuilder {
public:
    virtual ~PageTransitionsBuilder() = default;

    // The view shown for `page` while `animation` runs (its value a double from 0 to 1).
    // `page` is a still picture of the page at its size, owned by the caller until it is
    // put into the returned view (which may be `page` itself); the router view owns what
    // is returned.
    virtual QWidget* buildTransitions(QWidget* page, QVariantAnimation* animation,
                                      PageTransitionDirection direction) const = 0;

    // How long a change takes, in milliseconds; 0 changes pages at once without a view.
    virtual int transitionDuration() const { return 300; }
};

}  // namespace calvora
