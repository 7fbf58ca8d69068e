#pragma once

// Views that shape a screen rather than show data.
//
//   // Detail content never wider than 1600, centred:
//   auto* capped = new WideContentCap(detail, this);
//
//   // List headers fixed on wide windows, scrolled away first on narrow ones (< 600):
//   auto* page = new ScrollAwayHeader({statsHeader, filterPanel}, table, this);
//
//   // A costly section built only once it first scrolls into view:
//   auto* billing = new LazySection(QStringLiteral("billing"), [] { return new BillingCard; });
//
//   // Dialog-local state whose updates are dropped once the dialog is gone:
//   auto setState = SafeSetState(dialog, [dialog] { dialog->refresh(); });
//   setState([&] { selected = id; });   // runs and refreshes only while the dialog lives

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractScrollArea;
class QVBoxLayout;

namespace calvora {

// The child, at most maxWidth wide (1600 by default), centred in the space offered.
class WideContentCap : public QWidget {
    Q_OBJECT
public:
    explicit WideContentCap(QWidget* child, QWidget* parent = nullptr, double maxWidth = 1600);

    QWidget* child() const { return child_; }
    double maxWidth() const { return maxWidth_; }
    // The child's rectangle for a space of `size`.
    static QRect childRect(const QSize& size, double maxWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> child_;
    double maxWidth_;
};

// Headers above a body. On windows at least `breakpoint` wide (600) the headers stay in
// place above the body; on narrower ones a downward scroll first moves the headers out of
// view and only then scrolls the body, and an upward scroll brings them back once the
// body is at its top. Null headers are skipped; with none left the view is the body alone.
// The body's scrolling is found in the body itself or its first scroll area.
class ScrollAwayHeader : public QWidget {
    Q_OBJECT
public:
    ScrollAwayHeader(const std::vector<QWidget*>& headers, QWidget* body, QWidget* parent = nullptr,
                     double breakpoint = 600);

    // True while the headers scroll away (the window is narrower than the breakpoint).
    bool headersScrollAway() const;
    // How far the headers are scrolled out of view (0 … their height).
    int headerOffset() const { return offset_; }
    int headerCount() const { return int(headers_.size()); }
    QWidget* body() const { return body_; }

    // Scrolls by `dy` pixels (positive: down), headers first as the rules above say;
    // returns the part the headers took.
    int scrollBy(int dy);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    int headersHeight() const;
    QAbstractScrollArea* bodyScroller() const;

    std::vector<QPointer<QWidget>> headers_;
    QPointer<QWidget> body_;
    QWidget* headerBlock_ = nullptr;
    QVBoxLayout* headerLayout_ = nullptr;
    double breakpoint_;
    int offset_ = 0;
};

// A section built only once it first becomes visible: until then a 4 px high placeholder
// (its probe named "lazy_" + the key, or + an identity hash without a key); as soon as
// any part of the placeholder is on screen the factory runs and its widget replaces the
// placeholder for good (scrolling out of view again keeps it).
class LazySection : public QWidget {
    Q_OBJECT
public:
    LazySection(const QString& key, std::function<QWidget*()> factory, QWidget* parent = nullptr);

    bool isShown() const { return shown_; }
    QWidget* content() const { return content_; }
    QString probeKey() const { return probeKey_; }

    // Checks the placeholder's visibility now (also done on every repaint, show and move).
    void checkVisibility();

signals:
    void revealed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void reveal();

    QString probeKey_;
    std::function<QWidget*()> factory_;
    QWidget* placeholder_ = nullptr;
    QPointer<QWidget> content_;
    QVBoxLayout* layout_ = nullptr;
    bool shown_ = false;
};

// One edge or corner grip of a resizable floating window: fills its space, shows the
// given cursor, takes every drag that starts on it and reports each step's movement.
class ResizeGrip : public QWidget {
    Q_OBJECT
public:
    explicit ResizeGrip(Qt::CursorShape cursor, QWidget* parent = nullptr);

signals:
    void dragged(const QPointF& delta);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QPointF> last_;
};

// A state update for a view that may close while work is pending (a dialog awaiting a
// reply): calling it runs the update and then the view's rebuild, but only while the view
// still exists; afterwards it does nothing.
class SafeSetState {
public:
    SafeSetState(QWidget* view, std::function<void()> rebuild);

    // Returns whether the update ran.
    bool operator()(const std::function<void()>& update) const;
    bool mounted() const { return !view_.isNull(); }

private:
    QPointer<QWidget> view_;
    std::function<void()> rebuild_;
};

}  // namespace calvora
