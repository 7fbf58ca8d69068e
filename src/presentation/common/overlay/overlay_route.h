#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "presentation/common/overlay/navigator.h"

#include <any>
#include <optional>

namespace calvora {

// One modal layer over a navigator's area: a barrier covering the whole area and the
// layer's content placed on it. Dialogs, sheets, the loading overlay and the pages of a
// nested navigator are routes; Navigator (navigator.h) stacks them.
//
// A route ends once: close(result) ends it with a value, dismiss() without one (a tap on
// the barrier, the back key, removal by the navigator). finished() is emitted then, the
// route hides, and it is deleted later; read the outcome in a slot of finished() or await
// it with awaitRoute (route_awaiter.h).
//
// Subclasses place the content by overriding contentGeometry().
class OverlayRoute : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Fill of the barrier; invalid or transparent for a clear one.
        QColor barrierColor;
        // A press on the barrier (outside the content) dismisses the route.
        bool barrierDismissible = true;
        // The back key (Escape) does not end the route.
        bool blocksBack = false;
        // A full page: the content fills the area and nothing shows through.
        bool fullPage = false;
    };

    explicit OverlayRoute(Options options, QWidget* content = nullptr);
    ~OverlayRoute() override;

    const Options& options() const { return options_; }
    void setBarrierDismissible(bool dismissible) { options_.barrierDismissible = dismissible; }
    void setBlocksBack(bool blocks) { options_.blocksBack = blocks; }

    // The content; owned by the route.
    QWidget* content() const { return content_; }
    void setContent(QWidget* content);

    // The widget that opened the route (its logical parent: lookups such as the message
    // host or the router continue from there); null once that widget is gone.
    QWidget* opener() const { return opener_; }
    Navigator* navigator() const { return navigator_.data(); }

    // Pushed and not yet ended.
    bool isActive() const { return navigator_ && !ended_; }
    bool hasEnded() const { return ended_; }
    // The value the route ended with; none when dismissed or still active.
    const std::optional<std::any>& result() const { return result_; }

    // Ends the route with `result` (std::any{} is a value too: "closed with no payload").
    void close(std::any result = {});
    // Ends the route without a value.
    void dismiss();
    // The back action: dismisses unless the route blocks it. True when handled.
    virtual bool handleBack();

    // The rectangle of the content in the route's coordinates for an area of `area`.
    virtual QRect contentGeometry(const QRect& area) const;
    // Lays the content out again (after its size hint changed).
    void relayout();

    // The route a widget lies in (itself or its nearest route ancestor), or null.
    static OverlayRoute* enclosing(const QWidget* widget);

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

    // The inset the default placement keeps from the area's edges (dialogs: 40 × 24).
    virtual QMargins defaultInsets() const { return {40, 24, 40, 24}; }

private:
    friend class Navigator;
    void attach(Navigator* navigator, QWidget* opener);
    void end(std::optional<std::any> result);

    Options options_;
    QPointer<QWidget> content_;
    QPointer<QWidget> opener_;
    QPointer<QWidget> focusBefore_;
    QPointer<Navigator> navigator_;
    bool ended_ = false;
    std::optional<std::any> result_;
};

}  // namespace calvora
