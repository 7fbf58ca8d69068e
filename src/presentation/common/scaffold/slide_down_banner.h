#pragma once

// App-wide toasts: SlideDownBanner (a card that slides down from the top of the window and
// goes by itself after a while), the chat-message and notification toasts drawn with it,
// and MessageBannerOverlay, which lays the current toast over the application.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"
#include "presentation/common/scaffold/shell_view_hooks.h"

class QLabel;
class QTimer;
class QToolButton;
class QVariantAnimation;
class QGraphicsOpacityEffect;

namespace calvora {

class ProviderContainer;

struct SlideDownBannerOptions {
    QWidget* leading = nullptr;  // owned by the banner
    QString title{};
    QString subtitle{};
    std::function<void()> onTap{};
    std::function<void()> onDismiss{};
    std::optional<QColor> borderColor{};  // none: the outline variant at half opacity
    std::chrono::milliseconds duration{8000};
};

// A glass card pinned 12 from the window's left and right edges and 8 below its top: the
// leading view, the title (one line) over the subtitle (two lines), a close button. It
// slides down from one card height above while fading in (300 ms), and after `duration`
// dismisses itself. A tap runs onTap and slides the card out without onDismiss; the close
// button, the timer and an upward drag of more than 10 in one move slide it out and then
// run onDismiss.
class SlideDownBanner : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 300;

    SlideDownBanner(SlideDownBannerOptions options, QWidget* parent = nullptr);
    ~SlideDownBanner() override;

    QString titleText() const;
    QString subtitleText() const;
    QToolButton* closeButton() const { return close_; }
    // 0 hidden above, 1 in place.
    double progress() const { return progress_; }
    bool isAutoDismissPending() const;
    bool isLeaving() const { return leaving_; }

    void handleTap();
    void dismiss();
    // One move of a vertical drag, `dy` its change (negative upwards).
    void dragUpdate(double dy);
    // Slides out and deletes itself; no callback runs.
    void leave();

    // Places the card in its host (the window area it is pinned to).
    void placeIn(const QRect& area);
    QSize sizeHint() const override;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void slideOut(std::function<void()> then);
    void applyProgress(double value);

    SlideDownBannerOptions options_;
    QLabel* title_;
    QLabel* subtitle_;
    QToolButton* close_;
    QTimer* autoDismiss_;
    QVariantAnimation* animation_;
    QGraphicsOpacityEffect* opacity_;
    QRect area_;
    QColor fill_;
    QColor border_;
    double radius_ = 16;
    double progress_ = 0;
    bool leaving_ = false;
    bool started_ = false;
    std::optional<QPointF> pressAt_;
    std::optional<QPointF> lastMove_;
    bool dragged_ = false;
};

// "📷 Photo", "🎤 Audio", "📎 " + file name (or "File"), else the text.
QString messagePreview(const MessageToast& message);

struct NotificationToastLook {
    AppIcon icon = AppIcon::notifications;
    QColor accent;
};
NotificationToastLook notificationToastLook(NotificationToastKind kind, const AppThemeData& theme);

// The toast of a chat message (8 s): the sender's avatar and name over the preview.
SlideDownBanner* makeMessageNotificationBanner(const MessageToast& message, std::function<void()> onTap,
                                               std::function<void()> onDismiss, QWidget* parent = nullptr);
// The toast of an in-app notification (10 s): the type's icon on a tinted circle.
SlideDownBanner* makeNotificationBanner(const NotificationToast& notification, const AppThemeData& theme,
                                        std::function<void()> onTap, std::function<void()> onDismiss,
                                        QWidget* parent = nullptr);

// Lays the current toast over `child`: a chat message toast when there is one, else a
// notification toast (a chat message hides a notification until it is gone). A tap
// dismisses the toast's holder first and then opens what it is about.
class MessageBannerOverlay : public QWidget {
    Q_OBJECT
public:
    MessageBannerOverlay(ProviderContainer& container, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    SlideDownBanner* currentBanner() const { return banner_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Shown { none, message, notification };
    void showMessage(const MessageToast& message);
    void showNotification(const NotificationToast& notification);
    void clear();
    void install(SlideDownBanner* banner);

    ProviderContainer& container_;
    QWidget* child_;
    QPointer<SlideDownBanner> banner_;
    Shown shown_ = Shown::none;
    std::optional<MessageToast> message_;
    std::optional<NotificationToast> notification_;
};

}  // namespace calvora
