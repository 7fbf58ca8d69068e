#include "presentation/common/scaffold/time_clock_nav.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "core/theme/app_theme.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/views/view_kit.h"

namespace calvora {

namespace {

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

TimeClockNavPresentation timeClockNavPresentation(const std::optional<TimeClockNavStatus>& status,
                                                  const AppThemeData& theme) {
    TimeClockNavPresentation p;
    if (!status) {
        p.state = TimeClockNavState::unknown;
        p.icon = AppIcon::scheduleOutlined;
        p.color = SchemeRoles::mutedText(theme.colorScheme);
        return p;
    }
    if (status->isOnBreak) {
        p.state = TimeClockNavState::onBreak;
        p.icon = AppIcon::restaurant;
        p.color = ShellColors::timeClockBreak();
        p.runningSince = status->breakStartAt ? status->breakStartAt : status->checkInAt;
        return p;
    }
    if (status->isCheckedIn) {
        p.state = TimeClockNavState::clockedIn;
        p.icon = AppIcon::timer;
        p.color = ShellColors::timeClockRunning();
        p.runningSince = status->checkInAt;
        return p;
    }
    if (status->completedToday) {
        p.state = TimeClockNavState::dayCompleted;
        p.icon = AppIcon::checkCircleOutlined;
        p.color = ShellColors::timeClockDone();
        p.minutes = status->todayTotalMinutes;
        return p;
    }
    p.state = TimeClockNavState::clockIn;
    p.icon = AppIcon::login;
    p.color = theme.colorScheme.primary;
    return p;
}

QString formatLiveTimer(qint64 elapsedSeconds) {
    const qint64 s = std::max<qint64>(0, elapsedSeconds);
    if (s < 3600) {
        return twoDigits(s / 60) + u':' + twoDigits(s % 60);
    }
    return QString::number(s / 3600) + u':' + twoDigits((s % 3600) / 60);
}

QString formatWorkedMinutes(int minutes) {
    if (minutes < 60) {
        return QString::number(minutes) + u'm';
    }
    return QString::number(minutes / 60) + u':' + twoDigits(minutes % 60);
}

std::optional<QString> timeClockBadgeText(const TimeClockNavPresentation& presentation, const QDateTime& now) {
    if (presentation.runningSince && presentation.runningSince->isValid()) {
        return formatLiveTimer(presentation.runningSince->secsTo(now));
    }
    if (presentation.minutes && *presentation.minutes >= 1) {
        return formatWorkedMinutes(*presentation.minutes);
    }
    return std::nullopt;
}

TimeClockNavIcon::TimeClockNavIcon(QWidget* parent)
    : QWidget(parent), clock_([] { return QDateTime::currentDateTime(); }) {
    ticker_ = new QTimer(this);
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void TimeClockNavIcon::setStatus(const std::optional<TimeClockNavStatus>& status, bool selected) {
    status_ = status;
    selected_ = selected;
    refresh();
}

void TimeClockNavIcon::setClock(std::function<QDateTime()> clock) {
    clock_ = std::move(clock);
    update();
}

bool TimeClockNavIcon::isTicking() const {
    return ticker_->isActive();
}

std::optional<QString> TimeClockNavIcon::badgeText() const {
    return timeClockBadgeText(presentation_, clock_());
}

void TimeClockNavIcon::refresh() {
    presentation_ = timeClockNavPresentation(status_, *themeOf(this));
    // The timer runs only while a period runs; a new start time simply continues ticking,
    // since every tick reads the elapsed time afresh from the start time.
    if (presentation_.runningSince && presentation_.runningSince->isValid()) {
        if (!ticker_->isActive()) {
            ticker_->start();
        }
    } else {
        ticker_->stop();
    }
    updateGeometry();
    update();
}

QSize TimeClockNavIcon::sizeHint() const {
    return {56, 32};
}

bool TimeClockNavIcon::event(QEvent* event) {
    if (isThemeChange(event)) {
        presentation_ = timeClockNavPresentation(status_, *themeOf(this));
        update();
    }
    return QWidget::event(event);
}

void TimeClockNavIcon::paintEvent(QPaintEvent*) {
    const ThemeRef theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = presentation_.color;
    const std::optional<QString> badge = badgeText();
    const bool active = bool(presentation_.runningSince) || presentation_.minutes.value_or(0) > 0;

    double fill = 0.06;
    double border = 0.1;
    if (active && selected_) {
        fill = 0.2;
        border = 0.5;
    } else if (active) {
        fill = 0.1;
        border = 0.2;
    } else if (selected_) {
        fill = 0.12;
        border = 0.25;
    }
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    const double radius = scaledRadius(this, 10.0);
    if (active && selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme->colorScheme.surface);
        painter.drawRoundedRect(box.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
    QColor fillColor = color;
    fillColor.setAlphaF(fill);
    QColor borderColor = color;
    borderColor.setAlphaF(border);
    painter.setBrush(fillColor);
    painter.setPen(QPen(borderColor, 1));
    painter.drawRoundedRect(box, radius, radius);

    const QRectF iconRect(box.center().x() - 10, box.center().y() - 10, 20, 20);
    paintAppIcon(painter, presentation_.icon, iconRect, color);

    if (badge) {
        QFont font = roleFont(*theme, TextRole::labelSmall, FontWeight::w700);
        font.setPixelSize(9);
        font.setStyleHint(QFont::Monospace);
        const QFontMetricsF metrics(font);
        const double w = std::max(16.0, metrics.horizontalAdvance(*badge) + 8);
        const QRectF pill(std::min(iconRect.right() - 4, width() - w), 0, w, 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(pill, 7, 7);
        painter.setPen(ShellColors::onColored());
        painter.setFont(font);
        painter.drawText(pill, Qt::AlignCenter, *badge);
    }
}

}  // namespace calvora
