#pragma once

#include <QWidget>

#include <memory>

#include "core/async/timer_source.h"

class QLabel;
class QPushButton;

namespace calvora {

class MaintenanceModeManager;

// The layer over the whole window while the backend restarts: a card with a spinner,
// "System Update in Progress" and a short explanation. Thirty seconds after maintenance
// began (at once when that is already past) it says it is taking longer and offers
// "Try again", which closes the overlay; the next 503 opens it again.
class MaintenanceOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kRetryAfter{30000};

    // `maintenance` is the mode shown (the container's maintenanceModeManagerProvider), which
    // "Try again" ends; `timers` null: the system's.
    explicit MaintenanceOverlay(std::shared_ptr<MaintenanceModeManager> maintenance, QWidget* parent = nullptr,
                                TimerSource* timers = nullptr);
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

    std::shared_ptr<MaintenanceModeManager> maintenance_;
    TimerSource* timers_;
    TimerHandle retryTimer_;
    bool showRetry_ = false;
    QWidget* card_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton* retry_ = nullptr;
};

}  // namespace calvora
