#include "core/json/date_time.h"

#include "core/json/hash_utils.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <cstdlib>

namespace calvora {

namespace {

constexpr qint64 kMicrosPerMilli = 1000;
constexpr qint64 kMicrosPerSecond = 1000 * kMicrosPerMilli;
constexpr qint64 kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr qint64 kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr qint64 kMicrosPerDay = 24 * kMicrosPerHour;
// The range a date-time may hold: 100,000,000 days either side of the epoch.
constexpr qint64 kMaxDays = 100'000'000;

qint64 dtFloorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 dtDaysFromCivil(qint64 y, qint64 m, qint64 d) {
    // Month overflow folds into the year, so that code may build "month 13".
    y += dtFloorDiv(m - 1, 12);
    m = m - 1 - 12 * dtFloorDiv(m - 1, 12) + 1;
    y -= m <= 2 ? 1 : 0;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct DtCivil {
    qint64 year;
    int month;
    int day;
};

DtCivil dtCivilFromDays(qint64 z) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = yoe + era * 400;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {y + (m <= 2 ? 1 : 0), m, d};
}

bool dtIsLeap(qint64 y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int dtDaysInMonth(qint64 y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && dtIsLeap(y) ? 29 : kDays[m - 1];
}

qint64 dtCompose(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second, qint64 milli,
                 qint64 micro) {
    return dtDaysFromCivil(year, month, day) * kMicrosPerDay + hour * kMicrosPerHour + minute * kMicrosPerMinute +
           second * kMicrosPerSecond + milli * kMicrosPerMilli + micro;
}

// Wall-clock micros of a local time to the instant, through the machine's time zone.
qint64 dtLocalWallToInstant(qint64 wall) {
    const qint64 days = dtFloorDiv(wall, kMicrosPerDay);
    const qint64 inDay = wall - days * kMicrosPerDay;
    const DtCivil c = dtCivilFromDays(days);
    const qint64 msOfDay = inDay / kMicrosPerMilli;
    const QDateTime local(QDate(static_cast<int>(c.year), c.month, c.day),
                          QTime::fromMSecsSinceStartOfDay(static_cast<int>(msOfDay)), Qt::LocalTime);
    if (!local.isValid())
        return wall;  // outside what the zone database covers: treat the reading as UTC
    return local.toMSecsSinceEpoch() * kMicrosPerMilli + (inDay % kMicrosPerMilli);
}

qint64 dtInstantToLocalWall(qint64 instant) {
    const qint64 ms = dtFloorDiv(instant, kMicrosPerMilli);
    const qint64 subMs = instant - ms * kMicrosPerMilli;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    if (!local.isValid())
        return instant;
    const QDate d = local.date();
    const QTime t = local.time();
    return dtCompose(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec(), subMs);
}

// Text cursor of the ISO parser.
struct DtCursor {
    QStringView s;
    qsizetype i = 0;

    bool atEnd() const { return i >= s.size(); }
    QChar peek() const { return atEnd() ? QChar() : s[i]; }
    bool isDigitAt(qsizetype k) const { return k < s.size() && s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9'); }
    bool accept(QChar c) {
        if (peek() == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Reads exactly n digits.
    bool digits(int n, qint64& out) {
        out = 0;
        for (int k = 0; k < n; ++k) {
            if (!isDigitAt(i))
                return false;
            out = out * 10 + (s[i].unicode() - '0');
            ++i;
        }
        return true;
    }
};

}  // namespace

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second, int millisecond,
                       int microsecond) {
    return DateTime(dtCompose(year, month, day, hour, minute, second, millisecond, microsecond), true);
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         int microsecond) {
    return DateTime(dtCompose(year, month, day, hour, minute, second, millisecond, microsecond), false);
}

DateTime DateTime::fromMicrosecondsSinceEpochUtc(qint64 microseconds) {
    return DateTime(microseconds, true);
}

DateTime DateTime::nowUtc() {
    return DateTime(QDateTime::currentMSecsSinceEpoch() * kMicrosPerMilli, true);
}

DateTime DateTime::nowLocal() {
    return nowUtc().toLocal();
}

std::optional<DateTime> DateTime::parseIso(QStringView text) {
    DtCursor c{text};
    qint64 sign = 1;
    if (c.accept(QLatin1Char('-')))
        sign = -1;
    else
        c.accept(QLatin1Char('+'));

    qsizetype run = 0;
    while (c.isDigitAt(c.i + run))
        ++run;
    const bool dashAfterRun = c.i + run < text.size() && text[c.i + run] == QLatin1Char('-');
    const qsizetype yearDigits = dashAfterRun ? run : run - 4;
    if (yearDigits < 4 || yearDigits > 6)
        return std::nullopt;
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    if (!c.digits(static_cast<int>(yearDigits), year))
        return std::nullopt;
    year *= sign;
    c.accept(QLatin1Char('-'));
    if (!c.digits(2, month))
        return std::nullopt;
    c.accept(QLatin1Char('-'));
    if (!c.digits(2, day))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > dtDaysInMonth(year, static_cast<int>(month)))
        return std::nullopt;

    qint64 hour = 0;
    qint64 minute = 0;
    qint64 second = 0;
    qint64 micro = 0;
    bool utc = false;
    qint64 offsetMinutes = 0;
    if (!c.atEnd()) {
        if (!c.accept(QLatin1Char('T')) && !c.accept(QLatin1Char(' ')))
            return std::nullopt;
        if (!c.digits(2, hour))
            return std::nullopt;
        const auto optionalColonThenTwoDigits = [&c](qint64& out) {
            const qsizetype save = c.i;
            c.accept(QLatin1Char(':'));
            if (c.isDigitAt(c.i) && c.isDigitAt(c.i + 1))
                return c.digits(2, out);
            c.i = save;
            return false;
        };
        if (optionalColonThenTwoDigits(minute)) {
            if (optionalColonThenTwoDigits(second)) {
                if (c.peek() == QLatin1Char('.') || c.peek() == QLatin1Char(',')) {
                    ++c.i;
                    int count = 0;
                    while (c.isDigitAt(c.i)) {
                        if (count < 6)
                            micro = micro * 10 + (text[c.i].unicode() - '0');
                        ++count;
                        ++c.i;
                    }
                    if (count == 0)
                        return std::nullopt;
                    for (int k = count; k < 6; ++k)
                        micro *= 10;
                }
            }
        }
        // Zone.
        const qsizetype beforeZone = c.i;
        c.accept(QLatin1Char(' '));
        if (c.accept(QLatin1Char('Z')) || c.accept(QLatin1Char('z'))) {
            utc = true;
        } else if (c.peek() == QLatin1Char('+') || c.peek() == QLatin1Char('-')) {
            const qint64 zoneSign = c.peek() == QLatin1Char('-') ? -1 : 1;
            ++c.i;
            qint64 oh = 0;
            qint64 om = 0;
            if (!c.digits(2, oh))
                return std::nullopt;
            optionalColonThenTwoDigits(om);
            if (oh > 23 || om > 59)
                return std::nullopt;
            utc = true;
            offsetMinutes = zoneSign * (oh * 60 + om);
        } else {
            c.i = beforeZone;
        }
        if (!c.atEnd())
            return std::nullopt;
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }

    qint64 micros = dtCompose(year, month, day, hour, minute, second, 0, micro);
    micros -= offsetMinutes * kMicrosPerMinute;
    if (std::llabs(dtFloorDiv(micros, kMicrosPerDay)) > kMaxDays)
        return std::nullopt;
    return DateTime(micros, utc);
}

DateTime DateTime::fromQDateTime(const QDateTime& value) {
    if (!value.isValid())
        return DateTime();
    const Qt::TimeSpec spec = value.timeSpec();
    if (spec == Qt::UTC || spec == Qt::OffsetFromUTC || spec == Qt::TimeZone)
        return DateTime(value.toMSecsSinceEpoch() * kMicrosPerMilli, true);
    const QDate d = value.date();
    const QTime t = value.time();
    return DateTime(dtCompose(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec(), 0), false);
}

QDateTime DateTime::toQDateTime() const {
    if (m_utc)
        return QDateTime::fromMSecsSinceEpoch(dtFloorDiv(m_micros, kMicrosPerMilli), Qt::UTC);
    return QDateTime(QDate(year(), month(), day()), QTime(hour(), minute(), second(), millisecond()), Qt::LocalTime);
}

DateTime DateTime::toUtc() const {
    return m_utc ? *this : DateTime(dtLocalWallToInstant(m_micros), true);
}

DateTime DateTime::toLocal() const {
    return m_utc ? DateTime(dtInstantToLocalWall(m_micros), false) : *this;
}

qint64 DateTime::microsecondsSinceEpoch() const {
    return m_utc ? m_micros : dtLocalWallToInstant(m_micros);
}

qint64 DateTime::millisecondsSinceEpoch() const {
    return dtFloorDiv(microsecondsSinceEpoch(), kMicrosPerMilli);
}

int DateTime::year() const {
    return static_cast<int>(dtCivilFromDays(dtFloorDiv(m_micros, kMicrosPerDay)).year);
}

int DateTime::month() const {
    return dtCivilFromDays(dtFloorDiv(m_micros, kMicrosPerDay)).month;
}

int DateTime::day() const {
    return dtCivilFromDays(dtFloorDiv(m_micros, kMicrosPerDay)).day;
}

namespace {
qint64 dtMicrosOfDay(qint64 micros) {
    return micros - dtFloorDiv(micros, kMicrosPerDay) * kMicrosPerDay;
}
}  // namespace

int DateTime::hour() const {
    return static_cast<int>(dtMicrosOfDay(m_micros) / kMicrosPerHour);
}

int DateTime::minute() const {
    return static_cast<int>(dtMicrosOfDay(m_micros) % kMicrosPerHour / kMicrosPerMinute);
}

int DateTime::second() const {
    return static_cast<int>(dtMicrosOfDay(m_micros) % kMicrosPerMinute / kMicrosPerSecond);
}

int DateTime::millisecond() const {
    return static_cast<int>(dtMicrosOfDay(m_micros) % kMicrosPerSecond / kMicrosPerMilli);
}

int DateTime::microsecond() const {
    return static_cast<int>(dtMicrosOfDay(m_micros) % kMicrosPerMilli);
}

namespace {

void dtPutDigits(char*& out, qint64 value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += width;
}

// Writes "<year>-MM-dd<sep>HH:mm:ss.mmm[uuu][Z]" without going through QString::arg, as
// the writer formats every date-time of every record it writes.
QString dtFormat(const DateTime& d, char separator, bool isoYear) {
    char buf[48];
    char* out = buf;
    const qint64 y = d.year();
    const qint64 a = std::llabs(y);
    if (isoYear && (y < -9999 || y > 9999)) {
        *out++ = y < 0 ? '-' : '+';
        dtPutDigits(out, a, a >= 1000000 ? 7 : 6);
    } else {
        if (y < 0)
            *out++ = '-';
        dtPutDigits(out, a, a >= 100000 ? 6 : a >= 10000 ? 5 : 4);
    }
    *out++ = '-';
    dtPutDigits(out, d.month(), 2);
    *out++ = '-';
    dtPutDigits(out, d.day(), 2);
    *out++ = separator;
    dtPutDigits(out, d.hour(), 2);
    *out++ = ':';
    dtPutDigits(out, d.minute(), 2);
    *out++ = ':';
    dtPutDigits(out, d.second(), 2);
    *out++ = '.';
    dtPutDigits(out, d.millisecond(), 3);
    if (d.microsecond() != 0)
        dtPutDigits(out, d.microsecond(), 3);
    if (d.isUtc())
        *out++ = 'Z';
    return QString::fromLatin1(buf, out - buf);
}

}  // namespace

QString DateTime::toIsoString() const {
    return dtFormat(*this, 'T', true);
}

QString DateTime::toIsoDateString() const {
    return dtFormat(*this, 'T', true).section(QLatin1Char('T'), 0, 0);
}

QString DateTime::toString() const {
    return dtFormat(*this, ' ', false);
}

std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    if (a.m_utc == b.m_utc)
        return a.m_micros <=> b.m_micros;
    const auto byInstant = a.microsecondsSinceEpoch() <=> b.microsecondsSinceEpoch();
    if (byInstant != 0)
        return byInstant;
    return a.m_utc <=> b.m_utc;
}

bool DateTime::isBefore(const DateTime& other) const {
    return microsecondsSinceEpoch() < other.microsecondsSinceEpoch();
}

bool DateTime::isAfter(const DateTime& other) const {
    return microsecondsSinceEpoch() > other.microsecondsSinceEpoch();
}

bool DateTime::isAtSameMomentAs(const DateTime& other) const {
    return microsecondsSinceEpoch() == other.microsecondsSinceEpoch();
}

std::size_t qHash(const DateTime& value, std::size_t seed) noexcept {
    return hashCombine(seed,
                       hashCombine(static_cast<std::size_t>(value.storedMicroseconds()), value.isUtc() ? 1u : 2u));
}

}  // namespace calvora
