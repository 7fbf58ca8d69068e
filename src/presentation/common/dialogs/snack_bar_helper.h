#pragma once

// One-line outcome messages at the bottom of the window ("snack messages").
//
//   SnackBarHelper::showSuccess(this, l10n.savedSuccessfully());
//   SnackBarHelper::showError(this, text, {.action = SnackBarAction{l10n.retry(), [this] { save(); }}});
//   SnackBarHelper::showApiError(this, std::current_exception());
//   SnackBarHelper::showLoading(this, l10n.saving());   // replaced by the next message
//
// `context` is any widget of the screen: the message goes to the nearest message host on
// its chain (a dialog's chain continues at the widget that opened it); the root view
// installs one with SnackBarHost::install, and a window without one gets one on first use.
// A message replaces the one on screen at once. Without an action it goes after its
// duration; with one it stays until its action or its close button is pressed. Nothing is
// shown for a context that is gone, and nothing is thrown.

#include "core/async/timer_source.h"
#include "core/errors/permission_error_utils.h"
#include "presentation/common/overlay/view_kit.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <concepts>
#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QPushButton;

namespace calvora {

struct SnackBarAction {
    QString label;
    std::function<void()> onPressed;
};

enum class SnackBarKind { error, success, warning, info, plain, loading };

struct SnackBarOptions {
    std::optional<SnackBarAction> action{};
    // None: the kind's default duration.
    std::optional<std::chrono::milliseconds> duration{};
};

// One floating message bar.
class SnackBar : public ThemedWidget {
    Q_OBJECT
public:
    SnackBar(SnackBarKind kind, const QString& text, SnackBarOptions options, QWidget* parent = nullptr);

    SnackBarKind kind() const { return kind_; }
    QString text() const;
    std::chrono::milliseconds duration() const { return duration_; }
    bool hasAction() const { return actionButton_ != nullptr; }
    // Whether the bar goes by itself when its duration has passed.
    bool expires() const { return !hasAction() || kind_ == SnackBarKind::loading; }
    QColor background() const { return background_; }
    // Margins from the host's left, top, right and bottom edges.
    QMargins outerMargins() const;

    QPushButton* actionButton() const { return actionButton_; }
    // Null for the loading message.
    QToolButton* closeButton() const { return closeButton_; }

    // The default duration of a kind.
    static std::chrono::milliseconds defaultDuration(SnackBarKind kind);
    // The background colour of a coloured kind; invalid for the theme-coloured ones.
    static QColor kindColor(SnackBarKind kind);

signals:
    // The bar wants to go (closed, swiped, its action pressed or its time up).
    void dismissRequested();

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SnackBarKind kind_;
    std::chrono::milliseconds duration_;
    QColor background_;
    QColor border_;
    double radius_ = 12;
    QLabel* label_ = nullptr;
    IconView* icon_ = nullptr;
    QWidget* spinner_ = nullptr;
    QPushButton* actionButton_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    std::function<void()> onAction_;
    std::optional<QPoint> pressAt_;
    int dragDx_ = 0;
};

// The place where a screen's messages appear: it keeps at most one bar, at the bottom of
// its area, and replaces it by the next.
class SnackBarHost : public QObject {
    Q_OBJECT
public:
    // Makes `area` a message host (once; later calls return the same host).
    static SnackBarHost* install(QWidget* area);
    // The nearest host on the context's chain, else one installed on its window; null for
    // a null context.
    static SnackBarHost* of(const QWidget* context);

    QWidget* area() const { return area_; }
    // The bar on screen, or null.
    SnackBar* current() const { return current_; }
    // Shows `bar` in place of the current one and starts its time.
    void show(SnackBar* bar);
    // Takes the current bar away at once.
    void hideCurrent();
    // Where bars take their time from (tests pass a manual source); null: the system's.
    void setTimerSource(TimerSource* timers) { timers_ = timers; }

signals:
    void currentChanged(SnackBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SnackBarHost(QWidget* area);
    void place();

    QWidget* area_;
    QPointer<SnackBar> current_;
    TimerSource* timers_ = nullptr;
    TimerHandle timer_;
};

class SnackBarHelper {
public:
    static void showError(QWidget* context, const QString& message, SnackBarOptions options = {});
    static void showSuccess(QWidget* context, const QString& message, SnackBarOptions options = {});
    // Warning and info messages carry no action.
    static void showWarning(QWidget* context, const QString& message,
                            std::optional<std::chrono::milliseconds> duration = std::nullopt);
    static void showInfo(QWidget* context, const QString& message,
                         std::optional<std::chrono::milliseconds> duration = std::nullopt);
    // The theme's own message style, without icon.
    static void show(QWidget* context, const QString& message, SnackBarOptions options = {});
    // A spinner and the text for up to 30 s; the next message of any kind replaces it.
    static void showLoading(QWidget* context, const QString& message);

    // The user text of an error (apiErrorUserMessage) as an error message for 6 s.
    static void showApiError(QWidget* context, const std::exception_ptr& error);
    static void showApiError(QWidget* context, const std::exception& error);
    // A failed result of a state holder: its error's user text when it carries one, else
    // `fallback`, as an error message for 6 s. `error` null means "carries none".
    static void showDataFailure(QWidget* context, const std::exception_ptr& error, const QString& fallback);
    static void showActionFailure(QWidget* context, const std::exception_ptr& error, const QString& fallback);
    // The same for any result type with an error() accessor that yields a std::exception_ptr.
    template <typename Result>
    requires requires(const Result& r) {
        { r.error() } -> std::convertible_to<std::exception_ptr>;
    }
    static void showDataFailure(QWidget* context, const Result& result, const QString& fallback) {
        showDataFailure(context, std::exception_ptr(result.error()), fallback);
    }
    template <typename Result>
    requires requires(const Result& r) {
        { r.error() } -> std::convertible_to<std::exception_ptr>;
    }
    static void showActionFailure(QWidget* context, const Result& result, const QString& fallback) {
        showActionFailure(context, std::exception_ptr(result.error()), fallback);
    }
    // "Saved successfully" for 2 s.
    static void showAutoSaved(QWidget* context);

    // How long the failure shortcuts show their message.
    static constexpr std::chrono::milliseconds kFailureDuration{6000};

private:
    static void present(QWidget* context, SnackBarKind kind, const QString& message, SnackBarOptions options);
};

}  // namespace calvora
