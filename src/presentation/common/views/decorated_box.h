#pragma once

#include "core/theme/app_theme.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace calvora {

// A box painted behind one content widget: an outer margin, a fill, an edge and rounded
// corners (a designed radius, scaled by the theme's radius scale when painted), and the
// inner padding around the content. The glass views, the section cards and the chips are
// built on it; subclasses say how the box looks under a theme.
class DecoratedBox : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedBox(QWidget* parent = nullptr);

    // The widget shown inside (ownership passes to the box); replaces and deletes the
    // previous one. Null leaves the box empty.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    void setPadding(const EdgeInsets& padding);
    EdgeInsets padding() const { return padding_; }
    void setMargin(const EdgeInsets& margin);
    EdgeInsets margin() const { return margin_; }

    // The painted box: the widget's rectangle less the margin.
    QRectF boxRect() const;

    struct Decoration {
        QColor fill;    // invalid: no fill
        QColor border;  // invalid or width 0: no edge
        double borderWidth = 0;
        bool borderAround = true;  // false: only the top and/or bottom lines below
        bool borderTop = false;
        bool borderBottom = false;
        double radius = 0;         // designed radius (scaled when painted)
        bool scaleRadius = true;   // false: the radius is used as it stands
        bool clipContent = false;  // the content is clipped to the rounded box
        // A stripe of this colour and width along the left edge, inside the box.
        QColor leftStripe;
        double leftStripeWidth = 0;
    };
    // The decoration as the box paints it now.
    Decoration currentDecoration() const { return decoration(*themeRef()); }

protected:
    // The look under a theme (the base class: nothing painted).
    virtual Decoration decoration(const AppThemeData& theme) const;
    // The theme the box is painted under (themeOf(this)).
    std::shared_ptr<const AppThemeData> themeRef() const;
    // Called after a theme change, before the repaint; subclasses restyle their labels.
    virtual void themeChanged() {}
    // Margins of the layout (margin + padding, plus the stripe); call after a change of
    // anything that moves the content.
    void updateLayoutMargins();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Applies or clears the content's rounded clip after a change of the decoration.
    void updateClip();

private:
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> content_;
    EdgeInsets padding_;
    EdgeInsets margin_;
};

}  // namespace calvora
