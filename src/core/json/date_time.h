#pragma once

// A point in time with microseconds and a UTC/local flag, as the wire format carries it.
//
// A UTC time is held as microseconds since 1970-01-01T00:00:00Z. A local time is held as
// its wall-clock reading (the microseconds that reading would be past the epoch if it
// were UTC), so that a local time read from text is written back exactly as read, and
// two local times are equal when they show the same reading. Converting a local time to
// an instant (toUtc, microsecondsSinceEpoch) goes through the machine's time zone.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <cstddef>
#include <optional>

namespace calvora {

class DateTime {
public:
    // 1970-01-01T00:00:00.000Z.
    constexpr DateTime() = default;

    static DateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
                        int microsecond = 0);
    static DateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                          int millisecond = 0, int microsecond = 0);
    static DateTime fromMicrosecondsSinceEpochUtc(qint64 microseconds);
    static DateTime nowUtc();
    static DateTime nowLocal();

    // ISO 8601 as the backend and the files write it: a date ("2024-03-01", or compact
    // "20240301"), optionally followed by "T" or a blank and a time "HH", "HH:mm",
    // "HH:mm:ss" (colons optional) with an optional fraction after "." or "," (digits past
    // the sixth are dropped), then an optional zone: "Z"/"z" or an offset "+HH", "+HH:mm",
    // "+HHmm" (a blank may precede the zone). With a zone the result is a UTC time; without
    // one it is a local time. Years have 4 to 6 digits and an optional sign. Fields out of
    // range (month 13, February 30, hour 24, second 60) make the text invalid.
    static std::optional<DateTime> parseIso(QStringView text);

    // Keeps the millisecond precision of QDateTime; a UTC or offset QDateTime gives a UTC
    // time, any other a local time.
    static DateTime fromQDateTime(const QDateTime& value);
    QDateTime toQDateTime() const;

    bool isUtc() const noexcept { return m_utc; }
    DateTime toUtc() const;
    DateTime toLocal() const;

    // The instant, whatever the flag (a local time is converted through the time zone).
    qint64 microsecondsSinceEpoch() const;
    qint64 millisecondsSinceEpoch() const;

    // Calendar fields as this value shows them (UTC fields for a UTC time, the wall clock
    // for a local time).
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const;  // 0..999, the part below the millisecond

    // "2024-03-01T10:00:00.000Z": three fraction digits, six when the microsecond part is
    // not zero, "Z" only for a UTC time. Years outside 0..9999 take a sign and six digits.
    QString toIsoString() const;
    // "2024-03-01": the date as the backend takes dates.
    QString toIsoDateString() const;
    // The text form of records: "2024-03-01 10:00:00.000Z".
    QString toString() const;

    // Equal when the same microsecond is held and both are UTC or both local: the same
    // instant held once as UTC and once as local time is not equal.
    friend bool operator==(const DateTime& a, const DateTime& b) noexcept {
        return a.m_micros == b.m_micros && a.m_utc == b.m_utc;
    }
    // Chronological order (local times through the time zone); equal instants order local
    // before UTC so that the order agrees with equality.
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b);

    bool isBefore(const DateTime& other) const;
    bool isAfter(const DateTime& other) const;
    bool isAtSameMomentAs(const DateTime& other) const;

    // The stored number: UTC microseconds, or the wall-clock reading of a local time.
    qint64 storedMicroseconds() const noexcept { return m_micros; }

private:
    constexpr DateTime(qint64 micros, bool utc) : m_micros(micros), m_utc(utc) {}

    qint64 m_micros = 0;
    bool m_utc = true;
};

std::size_t qHash(const DateTime& value, std::size_t seed = 0) noexcept;

}  // namespace calvora
