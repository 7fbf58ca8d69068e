#include "core/json/date_time.h"
#include "core/json/value_traits.h"

#include <QByteArray>
#include <QDateTime>

#include <ctime>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const calvora::DateTime& d, std::ostream* os) {
    *os << d.toIsoString().toStdString();
}

namespace calvora {
namespace {

struct ParseCase {
    const char* text;
    const char* iso;  // what toIsoString gives back; nullptr when the text must not parse
};

TEST(DateTime, ParsesIsoFormsAndWritesThemBack) {
    const ParseCase cases[] = {
        {"2024-03-01T10:00:00.000Z", "2024-03-01T10:00:00.000Z"},
        {"2024-03-01T10:00:00Z", "2024-03-01T10:00:00.000Z"},
        {"2024-03-01T10:00:00.123456Z", "2024-03-01T10:00:00.123456Z"},
        {"2024-03-01T10:00:00.123Z", "2024-03-01T10:00:00.123Z"},
        {"2024-03-01T10:00:00.1Z", "2024-03-01T10:00:00.100Z"},
        {"2024-03-01T10:00:00.0000019Z", "2024-03-01T10:00:00.000001Z"},  // past 6 digits: dropped
        {"2024-03-01T10:00:00,5Z", "2024-03-01T10:00:00.500Z"},
        {"2024-03-01T10:00:00.000000Z", "2024-03-01T10:00:00.000Z"},
        {"2024-03-01T10:00:00+02:00", "2024-03-01T08:00:00.000Z"},
        {"2024-03-01T01:30:00-0530", "2024-03-01T07:00:00.000Z"},
        {"2024-03-01T23:30:00-02", "2024-03-02T01:30:00.000Z"},
        {"2024-03-01 10:00:00 Z", "2024-03-01T10:00:00.000Z"},
        {"2024-03-01T10:00:00.5z", "2024-03-01T10:00:00.500Z"},
        {"2024-03-01T10:00", "2024-03-01T10:00:00.000"},
        {"2024-03-01T10", "2024-03-01T10:00:00.000"},
        {"2024-03-01 10:00:00", "2024-03-01T10:00:00.000"},
        {"2024-03-01T10:00:00.250", "2024-03-01T10:00:00.250"},
        {"2024-03-01", "2024-03-01T00:00:00.000"},
        {"20240301", "2024-03-01T00:00:00.000"},
        {"20240301T101500Z", "2024-03-01T10:15:00.000Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
        {"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.000Z"},
        {"+012024-01-01T00:00:00Z", "+012024-01-01T00:00:00.000Z"},
        {"-0044-03-15T12:00:00Z", "-0044-03-15T12:00:00.000Z"},
        {"2023-02-29", nullptr},
        {"2024-13-01", nullptr},
        {"2024-00-10", nullptr},
        {"2024-03-01T24:00:00", nullptr},
        {"2024-03-01T10:60", nullptr},
        {"2024-03-01T10:00:60Z", nullptr},
        {"2024-03-01T10:00:00+25:00", nullptr},
        {"2024-03-01T10:00:00.", nullptr},
        {"2024-03-01Z", nullptr},
        {"2024-3-1", nullptr},
        {"24-03-01", nullptr},
        {"2024-03-01T10:00:00Zjunk", nullptr},
        {" 2024-03-01", nullptr},
        {"", nullptr},
        {"yesterday", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::parseIso(QString::fromUtf8(c.text));
        if (!c.iso) {
            EXPECT_FALSE(parsed.has_value()) << parsed->toIsoString().toStdString();
            continue;
        }
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->toIsoString(), QString::fromUtf8(c.iso));
        // Writing and reading again gives the same value.
        EXPECT_EQ(DateTime::parseIso(parsed->toIsoString()), parsed);
    }
}

TEST(DateTime, FieldsTextFormAndDateOnlyText) {
    const DateTime d = *DateTime::parseIso(u"2024-03-01T10:20:30.123456Z");
    EXPECT_TRUE(d.isUtc());
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 1);
    EXPECT_EQ(d.hour(), 10);
    EXPECT_EQ(d.minute(), 20);
    EXPECT_EQ(d.second(), 30);
    EXPECT_EQ(d.millisecond(), 123);
    EXPECT_EQ(d.microsecond(), 456);
    EXPECT_EQ(d.toString(), "2024-03-01 10:20:30.123456Z");
    EXPECT_EQ(d.toIsoDateString(), "2024-03-01");
    EXPECT_EQ(DateTime::local(2024, 3, 1, 9).toString(), "2024-03-01 09:00:00.000");
    EXPECT_EQ(DateTime::utc(12345, 1, 1).toString(), "12345-01-01 00:00:00.000Z");
    EXPECT_EQ(DateTime::utc(2024, 1, 1, 0, 0, 0, 0, 7).toIsoString(), "2024-01-01T00:00:00.000007Z");
    EXPECT_EQ(DateTime::utc(2024, 3, 1, 10, 20, 30, 123, 456), d);
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpochUtc(-1).toIsoString(), "1969-12-31T23:59:59.999999Z");
}

TEST(DateTime, EqualityNeedsTheSameFlagAndHashAgrees) {
    const DateTime utc = *DateTime::parseIso(u"2024-03-01T10:00:00Z");
    const DateTime sameInstantOffset = *DateTime::parseIso(u"2024-03-01T12:00:00+02:00");
    const DateTime local = *DateTime::parseIso(u"2024-03-01T10:00:00");
    EXPECT_EQ(utc, sameInstantOffset);
    EXPECT_EQ(qHash(utc), qHash(sameInstantOffset));
    EXPECT_NE(utc, local);  // same reading, one UTC and one local
    EXPECT_NE(qHash(utc), qHash(local));
}

// Sets the process time zone for one test and puts the old one back.
class DateTimeZoneGuard {
public:
    explicit DateTimeZoneGuard(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~DateTimeZoneGuard() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

TEST(DateTime, LocalTimesConvertThroughTheTimeZone) {
    const DateTimeZoneGuard zone("America/New_York");
    const DateTime summer = DateTime::local(2024, 7, 1, 12, 0, 0, 0, 5);
    EXPECT_EQ(summer.toUtc().toIsoString(), "2024-07-01T16:00:00.000005Z");
    EXPECT_EQ(DateTime::local(2024, 1, 15, 12).toUtc().toIsoString(), "2024-01-15T17:00:00.000Z");
    EXPECT_EQ(summer.toUtc().toLocal(), summer);
    EXPECT_TRUE(summer.isAtSameMomentAs(summer.toUtc()));
    EXPECT_NE(summer, summer.toUtc());
    EXPECT_LT(summer, summer.toUtc());  // equal instants: local orders first
    EXPECT_TRUE(summer.isBefore(DateTime::utc(2024, 7, 1, 16, 0, 1)));
    EXPECT_TRUE(summer.isAfter(DateTime::utc(2024, 7, 1, 15, 59)));
    EXPECT_EQ(summer.microsecondsSinceEpoch(), summer.toUtc().microsecondsSinceEpoch());

    const QDateTime q = summer.toQDateTime();
    EXPECT_EQ(q.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(q.time().hour(), 12);
    EXPECT_EQ(DateTime::fromQDateTime(q), DateTime::local(2024, 7, 1, 12));
    EXPECT_EQ(DateTime::fromQDateTime(q.toUTC()), DateTime::utc(2024, 7, 1, 16));
}

}  // namespace
}  // namespace calvora
