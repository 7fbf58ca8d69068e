#pragma once

#include <QWidget>

#include "core/async/timer_source.h"

class QLabel;
class QPushButton;

namespace calvora {

// The layer over the whole window while the backend restarts: a card with a spinner,
// "System Update in Progress" and a short explanation. Thirty seconds after maintenance
// began (at once when that is already past) it says it is taking longer and offers
// "Try again", which closes the overlay; the next 503 opens it again.
class MaintenanceOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kRetryAfter{30000};

    // `timers` null: the system's.
    explicit MaintenanceOverlay(QWidget* parent = nullptr, TimerSource* timers = nullptr);
    ~MaintenanceOverlay() override;

    bool showsRetry() const { return showRetry_; }
    QString titleText() const;
    QString descriptionText() const;
    QPushButton* retryButton() const { return retry_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRetryButton();
    void setShowRetry();
    void retranslate();
    void fitParent();

    TimerSource* timers_;
    TimerHandle retryTimer_;
    bool showRetry_ = false;
    QWidget* card_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton* retry_ = nullptr;
};

}  // namespace calvora
