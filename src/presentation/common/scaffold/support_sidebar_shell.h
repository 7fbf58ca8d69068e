#pragma once

// The support side bar around the whole application: a "Concierge" tab on the right window
// edge opens the support assistant panel, docked to the right of the application (and
// resizable) in windows 900 and wider, or over it behind a dimming scrim in narrower ones.
// Opening it first records the current screen's context and a screenshot for a ticket. The
// shell also marks the application's area that screenshots show (never the panel).
//
// Offered to a signed-in fabricator with a company whose permission map does not deny
// "company.support", and only while a support panel is registered (ShellViewHooks).
//
// The flags and the width are kept in the container's preferenceStoreProvider; with a null
// store there nothing is stored and the defaults apply.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "core/state/notifier.h"
#include "core/state/providers.h"

class QVariantAnimation;

namespace calvora {

class PreferenceStore;
class ProviderContainer;

// Whether the panel is open ("support_sidebar_open", false when unset).
class SupportSidebarController : public Notifier<bool> {
public:
    static constexpr auto kPreferenceKey = "support_sidebar_open";
    bool build() override;
    // Each only when it changes; the flag is stored first.
    void open();
    void close();
};

// The docked panel's width ("support_sidebar_width", 400 when unset).
class SupportSidebarWidthController : public Notifier<double> {
public:
    static constexpr auto kPreferenceKey = "support_sidebar_width";
    static constexpr double kDefaultWidth = 400;
    static constexpr double kMinWidth = 320;
    double build() override;
    // The width plus `delta`, held to 320 .. max(320, largest).
    void resizeBy(double delta, double largest);
    // Stores the width (at the end of a drag).
    bool persist();
};

// Whether the Concierge tab is offered while the panel is closed ("support_fab_visible";
// true until the stored value is read, and when none is stored).
class SupportFabVisibleNotifier : public Notifier<bool> {
public:
    static constexpr auto kPreferenceKey = "support_fab_visible";
    bool build() override;
    // Stores the opposite of the current value, then shows it; false when the store refused.
    bool toggle();
};

inline const NotifierProvider<SupportSidebarController> supportSidebarProvider{"supportSidebarProvider"};
inline const NotifierProvider<SupportSidebarWidthController> supportSidebarWidthProvider{"supportSidebarWidthProvider"};
inline const NotifierProvider<SupportFabVisibleNotifier> supportFabVisibleProvider{"supportFabVisibleProvider"};

// The stored width held to 320 .. max(0.7 × window width, 320).
double supportPanelWidth(double storedWidth, double windowWidth);
// The width the docked panel takes from the window: supportPanelWidth while open and the
// window is 900 or wider, else 0. Floating overlays keep clear of it.
double dockedSupportPanelWidth(bool open, double storedWidth, double windowWidth);
double dockedSupportPanelWidth(ProviderContainer& container, double windowWidth);
// The overlay panel of narrower windows: supportPanelWidth + 20 when the window is 600 or
// wider and at least 48 wider than that, else the whole window.
double overlaySupportPanelWidth(double storedWidth, double windowWidth);

// The 8-wide strip on the docked panel's left edge that resizes it.
class PanelResizeHandle : public QWidget {
    Q_OBJECT
public:
    PanelResizeHandle(ProviderContainer& container, QWidget* parent = nullptr);
    void setMaxWidth(double maxWidth) { maxWidth_ = maxWidth; }
    bool isHovering() const { return hovering_; }
    // A drag as the pointer gives it: each move's horizontal change, then its end.
    void dragBy(double dx);
    void endDrag();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ProviderContainer& container_;
    double maxWidth_ = 0;
    bool hovering_ = false;
    std::optional<double> lastX_;
};

// The Concierge tab on the right window edge.
class SupportEdgeHandle : public QWidget {
    Q_OBJECT
public:
    explicit SupportEdgeHandle(QWidget* parent = nullptr);
    bool isHovering() const { return hovering_; }
    // How far the tab is slid out of view (0.42 of its width at rest, 0 while hovered).
    double slideFraction() const { return slide_; }
    QSize sizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void slideTo(double fraction);

    bool hovering_ = false;
    double slide_ = 0.42;
    QVariantAnimation* animation_;
};

class SupportSidebarShell : public QWidget {
    Q_OBJECT
public:
    SupportSidebarShell(ProviderContainer& container, QWidget* child, QWidget* parent = nullptr);
    ~SupportSidebarShell() override;

    // The marked area around the application (what screenshots show).
    QWidget* boundary() const { return boundary_; }
    bool isActive() const { return active_; }
    bool isOpen() const { return open_; }
    bool isDocked() const;
    // Null while no panel is shown.
    QWidget* panel() const { return panel_; }
    QWidget* scrim() const { return scrim_; }
    SupportEdgeHandle* edgeHandle() const { return edge_; }
    PanelResizeHandle* resizeHandle() const { return resize_; }

    // What the edge tab does: records the context and a screenshot, then opens the panel.
    void openPanel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    ProviderContainer& container_;
    QWidget* boundary_;
    QWidget* panel_ = nullptr;
    QWidget* scrim_ = nullptr;
    SupportEdgeHandle* edge_ = nullptr;
    PanelResizeHandle* resize_ = nullptr;
    bool active_ = false;
    bool open_ = false;
    bool fabVisible_ = true;
    double storedWidth_ = SupportSidebarWidthController::kDefaultWidth;
};

}  // namespace calvora
