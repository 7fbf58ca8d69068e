#pragma once

#include "core/json/date_time.h"
#include "l10n/locale.h"

#include <QString>

namespace calvora {

// Date-field skeletons the program formats with (Unicode TR 35).
enum class DateSkeleton {
    yMd,    // numeric day, month and year in the locale's order
    MMMd,   // day and abbreviated month
    yMMMd,  // day, abbreviated month and year
    Hm,     // 24-hour hours and minutes
    jm,     // the locale's preferred hour cycle with minutes
    E,      // abbreviated weekday
    d,      // day of month
};

// The locale's pattern for a skeleton, as CLDR resolves it for the language:
// yMd is "M/d/y" in English, "dd/MM/y" in Portuguese, "d/M/y" in Spanish and
// Italian. Languages other than English, Portuguese, Spanish and Italian get the
// English patterns.
QString datePatternFor(DateSkeleton skeleton, const Locale& locale);

// Formats a date-time's own clock fields (UTC fields for a UTC value, the wall
// clock for a local one) with a TR 35 pattern: y, yy, yyyy; M, MM, MMM, MMMM; L..LLLL;
// d, dd; E..EEE, EEEE; H, HH, h, hh; m, mm; s, ss; a; text in single quotes, ''
// for a quote. Month and weekday names and day periods are the locale's (CLDR);
// digits are ASCII.
QString formatDatePattern(const DateTime& value, const QString& pattern, const Locale& locale);

}  // namespace calvora
