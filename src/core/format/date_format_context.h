#pragma once

#include "core/format/record_fields.h"
#include "core/json/date_time.h"
#include "l10n/locale.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace calvora {

// How one user reads dates and times: the locale whose CLDR data choose patterns
// and names, and the clock style ("12h", or anything else for 24-hour).
//
// Every operation writes the date-time's own clock fields: a UTC value shows UTC,
// a local value local time. Only formatChatStamp and formatRelative turn the value
// into local time first; the zone forms below turn it into a named zone.
class DateFormatContext {
public:
    DateFormatContext(Locale locale, QString timeFormat);

    static DateFormatContext fromLocale(const Locale& locale);
    // With settings: the locale of the settings' application locale code and their
    // time format, the given locale unused. `Settings` is the user settings record;
    // its `locale` and `timeFormat` fields are read.
    template <class Settings>
    static DateFormatContext fromSettings(const Settings* settings, const Locale& locale) {
        if (settings == nullptr)
            return fromLocale(locale);
        return fromSettingsFields(format_fields::text(settings->locale), format_fields::text(settings->timeFormat));
    }
    static DateFormatContext fromSettings(std::nullptr_t, const Locale& locale) { return fromLocale(locale); }
    static DateFormatContext fromSettingsFields(const QString& settingsLocale, const QString& timeFormat);
    // The locale with the program-wide clock style of ClockPreference.
    static DateFormatContext fromLocaleAndClock(const Locale& locale);

    const Locale& locale() const { return locale_; }
    const QString& timeFormat() const { return timeFormat_; }
    bool usesTwelveHourClock() const { return timeFormat_ == u"12h"; }

    QString formatDate(const DateTime& value) const;          // 3/7/2025, 07/03/2025
    QString formatShortDate(const DateTime& value) const;     // Mar 7, 7 de mar.
    QString formatFullDate(const DateTime& value) const;      // Friday, 7 March 2025
    QString formatDayOfMonth(const DateTime& value) const;    // 7
    QString formatWeekdayShort(const DateTime& value) const;  // Fri, sex.
    // 24-hour "HH:mm" (Spanish "H:mm"); with "12h" the locale's preferred cycle,
    // which is 12-hour with a day period only in English ("1:05 PM").
    QString formatTime(const DateTime& value) const;
    QString formatDateTime(const DateTime& value) const;
    QString formatShortDateWithTime(const DateTime& value) const;
    // The local time alone for a moment of today (local), else the short date and
    // the time. `now` is the present moment (the clock's when none is given).
    QString formatChatStamp(const DateTime& value, const std::optional<DateTime>& now = std::nullopt) const;
    // The seven abbreviated weekday names, Monday first, without a final ".".
    QStringList weekdayShorts() const;
    static QString formatForApi(const DateTime& value);

    friend bool operator==(const DateFormatContext&, const DateFormatContext&) = default;

private:
    Locale locale_;
    QString timeFormat_;
};

class DateFormatter {
public:
    // Day, abbreviated month and year in the locale's order: "Mar 7, 2025",
    // "7 de mar. de 2025".
    static QString format(const DateTime& value, const Locale& locale);
    // "yyyy-MM-dd" of the value's own date: the one date form sent to the backend.
    static QString formatForApi(const DateTime& value);
};

// The same moment as the wall clock of an IANA zone shows it, held as a local
// date-time with that reading. An unknown zone name gives the machine's local time.
DateTime convertToTimezone(const DateTime& value, const QString& zoneName);

// The short date (and time) of the moment in a named zone.
QString formatShortDateInTz(const DateTime& value, const DateFormatContext& context, const QString& zoneName);
QString formatShortDateTimeInTz(const DateTime& value, const DateFormatContext& context, const QString& zoneName);

// The day of a moment relative to today, in the context's language: "Today",
// "Tomorrow", "Yesterday", "In 5 days", "5 days ago" within `nearDays` calendar
// days, otherwise the short date (this year) or the numeric date. A `timeString`
// "H:mm" appends " at " and that time of the day ("Today at 09:30"); a text that
// does not hold such a time (empty, "9h30", an hour above 23 or a minute above 59)
// is ignored. `now` is the present moment (the clock's when none is given).
QString formatRelative(const DateTime& value, const DateFormatContext& context, int nearDays = 14,
                       const QString& timeString = {}, const std::optional<DateTime>& now = std::nullopt);

}  // namespace calvora
