#pragma once

#include <QString>

namespace calvora {

// The program-wide clock style. The root view sets it on every build from the
// user's time format ("12h" turns it on; no settings count as 24-hour), and code
// without the settings at hand reads it.
class ClockPreference {
public:
    static bool isTwelveHour();
    static void setTwelveHour(bool twelveHour);

    // "09:05" on the 24-hour clock; "9:05 AM" on the 12-hour clock (hour 0 reads
    // 12, hours from 12 on are PM).
    static QString fromParts(int hours, int minutes);
};

}  // namespace calvora
