#pragma once

// Time zones by IANA name ("America/Sao_Paulo"): looking a zone up, expressing an instant in
// it, and choosing the zone in which a company's and a user's times are shown. "UTC" is the
// fallback everywhere.
#include "core/json/date_time.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace calvora {

// An instant as the wall clock of one zone shows it, with the zone's offset at that
// instant. Keeps the microseconds of the instant.
class ZonedDateTime {
public:
    ZonedDateTime(DateTime instantUtc, QTimeZone zone);

    // The instant, as a UTC time.
    const DateTime& instant() const { return instant_; }
    const QTimeZone& timeZone() const { return zone_; }
    // Seconds east of UTC in force at the instant.
    int offsetFromUtc() const { return offsetSeconds_; }
    bool isDaylightTime() const;
    // The zone's abbreviation at the instant ("CEST", "-03").
    QString abbreviation() const;

    // Wall-clock fields.
    int year() const { return wall_.year(); }
    int month() const { return wall_.month(); }
    int day() const { return wall_.day(); }
    int hour() const { return wall_.hour(); }
    int minute() const { return wall_.minute(); }
    int second() const { return wall_.second(); }
    int millisecond() const { return wall_.millisecond(); }
    int microsecond() const { return wall_.microsecond(); }

    // The instant in the zone, at millisecond precision.
    QDateTime toQDateTime() const;
    // "2024-03-10T03:00:00.000-04:00".
    QString toIsoString() const;

    friend bool operator==(const ZonedDateTime& a, const ZonedDateTime& b) {
        return a.instant_ == b.instant_ && a.zone_ == b.zone_;
    }

private:
    DateTime instant_;
    QTimeZone zone_;
    int offsetSeconds_ = 0;
    // The wall-clock reading, held as if it were UTC so its fields can be read off.
    DateTime wall_;
};

class TimezoneService {
public:
    TimezoneService() = delete;

    // Settles the machine's own zone once per process; later calls do nothing. The zone
    // data itself is the system's IANA database, read by Qt on demand.
    static void initialize();
    static bool isInitialized();

    // The zone of that IANA name. A name the database does not know is logged and gives
    // the machine's local zone.
    static QTimeZone getLocation(const QString& name);

    // The same instant expressed in the named zone; a local date-time is first taken as
    // the instant it stands for on this machine.
    static ZonedDateTime convertToTimezone(const DateTime& instant, const QString& name);

    // The current time in the named zone.
    static ZonedDateTime nowIn(const QString& name);

    // The zone in which a company's times are shown: the company's zone, unless it is
    // missing (then the user's, else "UTC") or "UTC" while the user has a zone of their own.
    static QString resolveCompanyTimezone(const std::optional<QString>& companyTimezone,
                                          const std::optional<QString>& userTimezone);

    // The user's own zone, or "UTC" while it is unknown or when none is set.
    static QString resolveUserTimezone(const std::optional<QString>& userTimezone);
};

}  // namespace calvora
