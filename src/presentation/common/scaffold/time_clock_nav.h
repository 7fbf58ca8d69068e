#pragma once

// The time-clock destination of the bottom bar: an icon that shows the user's clock state,
// with a live timer while a shift or a break runs and the minutes worked once the day is
// done.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

#include "presentation/common/icons/app_icons.h"

class QTimer;

namespace calvora {

struct AppThemeData;

// What the frame knows of the user's time entries (the time clock feature fills it in).
struct TimeClockNavStatus {
    bool isCheckedIn = false;
    bool isOnBreak = false;
    bool completedToday = false;
    int todayTotalMinutes = 0;
    // Of the active entry, when there is one.
    std::optional<QDateTime> checkInAt{};
    std::optional<QDateTime> breakStartAt{};

    bool operator==(const TimeClockNavStatus&) const = default;
};

enum class TimeClockNavState { unknown, onBreak, clockedIn, dayCompleted, clockIn };

struct TimeClockNavPresentation {
    TimeClockNavState state = TimeClockNavState::unknown;
    AppIcon icon = AppIcon::scheduleOutlined;
    QColor color;
    std::optional<QDateTime> runningSince;
    std::optional<int> minutes;

    bool operator==(const TimeClockNavPresentation&) const = default;
};

// A break wins over a check-in; no status gives the muted schedule icon.
TimeClockNavPresentation timeClockNavPresentation(const std::optional<TimeClockNavStatus>& status,
                                                  const AppThemeData& theme);

// Under an hour "MM:SS"; from an hour "H:MM" (seconds dropped). Negative spans count as 0.
QString formatLiveTimer(qint64 elapsedSeconds);
// Under 60 "45m"; from 60 "H:MM" ("1:05").
QString formatWorkedMinutes(int minutes);
// The badge text at `now`: the live timer while a period runs, else the minutes when at
// least 1, else none.
std::optional<QString> timeClockBadgeText(const TimeClockNavPresentation& presentation, const QDateTime& now);

// The icon itself. It ticks once a second while a period runs (and only then).
class TimeClockNavIcon : public QWidget {
    Q_OBJECT
public:
    explicit TimeClockNavIcon(QWidget* parent = nullptr);

    void setStatus(const std::optional<TimeClockNavStatus>& status, bool selected);
    const TimeClockNavPresentation& presentation() const { return presentation_; }
    bool selected() const { return selected_; }
    bool isTicking() const;
    std::optional<QString> badgeText() const;

    // The clock the timer reads (tests fix it).
    void setClock(std::function<QDateTime()> clock);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();

    std::optional<TimeClockNavStatus> status_;
    bool selected_ = false;
    TimeClockNavPresentation presentation_;
    std::function<QDateTime()> clock_;
    QTimer* ticker_ = nullptr;
};

}  // namespace calvora
