#pragma once

// The glass look: translucent panels and bars over a soft coloured background. Colours
// come from AppGlass under the theme the view is shown in; switching the theme repaints
// them at once.
//
//   // The page area of the root view:
//   auto* background = new AppGlassBackground(routerView, this);
//
//   // A card-like panel with its content:
//   auto* panel = new GlassPanel(form, this);
//   panel->setPadding(EdgeInsets::all(16));
//   panel->setMargin({16, 8, 16, 0});
//
//   // A bottom action bar with a line above:
//   auto* bar = new GlassBar(buttons, this);
//   bar->setTopBorder(true);
//
//   // An inline notice tinted orange:
//   auto* notice = new GlassAlert(StatusColors::warning(), label, this);
//
//   // Inbox list and reading pane, the list resizable by dragging the handle:
//   auto* split = new GlassMasterDetail(list, reader, this);
//   split->setMasterWidth(settings.inboxWidth);
//   split->setWidthChangeHandler([split](double w) { split->setMasterWidth(w); save(w); });

#include "presentation/common/views/aurora_painter.h"
#include "presentation/common/views/decorated_box.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractAnimation;
class QHBoxLayout;
class QVariantAnimation;

namespace calvora {

// Paints the backdrop of the theme's brightness behind its content. The backdrop is
// painted once per size and palette and kept, so repaints of the pages above it cost a
// copy of that picture.
class AppGlassBackground : public QWidget {
    Q_OBJECT
public:
    explicit AppGlassBackground(QWidget* content = nullptr, QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // The palette painted now (by the theme's brightness).
    const AuroraPalette& palette() const;
    // How many times the backdrop picture was painted (for tests of its caching).
    int backdropPaintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> content_;
    QPixmap cache_;
    const AuroraPalette* cachedPalette_ = nullptr;
    int paintCount_ = 0;
};

// The backdrop behind a page while the page's transition runs; nothing once it has
// completed, so the page then lies directly on AppGlassBackground.
class RouteGlassBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit RouteGlassBackdrop(QWidget* page = nullptr, QWidget* parent = nullptr);

    void setContent(QWidget* page);
    // Follows a transition animation: painted while it has not completed.
    void followTransition(QAbstractAnimation* animation);
    // Sets the state by hand (a transition without an animation object).
    void setTransitionCompleted(bool completed);
    bool paintsBackdrop() const { return !completed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> content_;
    bool completed_ = false;
};

// A box tinted with a colour, for inline notices: AppGlass.tintFill of the tint under the
// theme's brightness, a 1-wide edge in AppGlass.tintBorder, rounded corners (12 unless
// set). Without a fixed width it fills its row.
class GlassAlert : public DecoratedBox {
    Q_OBJECT
public:
    explicit GlassAlert(const QColor& tint, QWidget* content = nullptr, QWidget* parent = nullptr);

    void setTint(const QColor& tint);
    QColor tint() const { return tint_; }
    void setCornerRadius(double radius);
    // A fixed width of the box (the margin comes on top); none fills the row.
    void setBoxWidth(std::optional<double> width);

protected:
    Decoration decoration(const AppThemeData& theme) const override;

private:
    QColor tint_;
    double radius_ = 12;
    std::optional<double> width_;
};

// A translucent bar for top and bottom action bars: AppGlass.overlayFill, with a line in
// AppGlass.border along the top and/or bottom edge when asked; never on the sides.
class GlassBar : public DecoratedBox {
    Q_OBJECT
public:
    explicit GlassBar(QWidget* content = nullptr, QWidget* parent = nullptr);

    void setTopBorder(bool on);
    void setBottomBorder(bool on);
    bool topBorder() const { return top_; }
    bool bottomBorder() const { return bottom_; }

protected:
    Decoration decoration(const AppThemeData& theme) const override;

private:
    bool top_ = false;
    bool bottom_ = false;
};

// A translucent panel for cards and page bodies: AppGlass.surfaceFill (overlayFill when
// `overlay` is set), edged all round in AppGlass.border, rounded (16 unless set).
class GlassPanel : public DecoratedBox {
    Q_OBJECT
public:
    explicit GlassPanel(QWidget* content = nullptr, QWidget* parent = nullptr);

    void setCornerRadius(double radius);
    double cornerRadius() const { return radius_; }
    void setOverlay(bool overlay);
    bool overlay() const { return overlay_; }
    // Clips the content to the rounded shape (used by the master-detail panes).
    void setClipContent(bool clip);

protected:
    Decoration decoration(const AppThemeData& theme) const override;

private:
    double radius_ = 16;
    bool overlay_ = false;
    bool clip_ = false;
};

// The vertical grip between the list pane and the detail pane: a strip 16 wide with the
// left-right resize cursor; its 3 × 44 bar shows while the pointer is over the strip
// (fading over 120 ms). Every horizontal drag step reports its movement.
class MasterDetailResizeHandle : public QWidget {
    Q_OBJECT
public:
    explicit MasterDetailResizeHandle(QWidget* parent = nullptr);

    bool hovered() const { return hovered_; }
    // The bar's opacity now (0 hidden … 1 shown).
    double barOpacity() const { return barOpacity_; }

    QSize sizeHint() const override { return {16, 44}; }

signals:
    void dragged(double dx);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);

    bool hovered_ = false;
    double barOpacity_ = 0;
    std::optional<double> lastX_;
    QVariantAnimation* fade_ = nullptr;
};

// A list pane and a detail pane side by side on glass panels (corner radius 16, content
// clipped), separated by a 16 gap, or by the resize handle when a width change handler is
// set. The view keeps no width of its own: the handler gets the proposed width (the
// current one plus the drag, held to 260…720 unless other limits are set) and the caller
// stores it and calls setMasterWidth.
class GlassMasterDetail : public QWidget {
    Q_OBJECT
public:
    GlassMasterDetail(QWidget* master, QWidget* detail, QWidget* parent = nullptr);

    void setMasterWidth(double width);
    double masterWidth() const { return masterWidth_; }
    void setPadding(const EdgeInsets& padding);
    void setCornerRadius(double radius);
    void setWidthLimits(double minimum, double maximum);
    void setWidthChangeHandler(std::function<void(double)> handler);

    // The width asked for after a drag step: (current + dx) held to the limits.
    static double proposedMasterWidth(double current, double dx, double minimum = 260, double maximum = 720);

    GlassPanel* masterPanel() const { return masterPanel_; }
    GlassPanel* detailPanel() const { return detailPanel_; }
    // The resize handle, or null while no handler is set.
    MasterDetailResizeHandle* resizeHandle() const { return handle_; }

private:
    void rebuildSeparator();

    QHBoxLayout* row_ = nullptr;
    GlassPanel* masterPanel_ = nullptr;
    GlassPanel* detailPanel_ = nullptr;
    QWidget* gap_ = nullptr;
    MasterDetailResizeHandle* handle_ = nullptr;
    double masterWidth_ = 320;
    double minWidth_ = 260;
    double maxWidth_ = 720;
    std::function<void(double)> onWidthChange_;
};

}  // namespace calvora
