#include "core/format/clock_preference.h"

#include <atomic>

namespace calvora {

namespace {

std::atomic<bool> clockIsTwelveHour{false};

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

}  // namespace

bool ClockPreference::isTwelveHour() {
    return clockIsTwelveHour.load(std::memory_order_relaxed);
}

void ClockPreference::setTwelveHour(bool twelveHour) {
    clockIsTwelveHour.store(twelveHour, std::memory_order_relaxed);
}

QString ClockPreference::fromParts(int hours, int minutes) {
    if (!isTwelveHour())
        return twoDigits(hours) + u':' + twoDigits(minutes);
    const int onDial = ((hours % 12) + 12) % 12;
    return QString::number(onDial == 0 ? 12 : onDial) + u':' + twoDigits(minutes) +
           (hours < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

}  // namespace calvora
