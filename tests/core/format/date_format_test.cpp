#include "core/format/clock_preference.h"
#include "core/format/date_format_context.h"
#include "core/format/localized_formatting.h"
#include "format_test_records.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace calvora {
namespace {

// The test program runs in America/New_York (see CMakeLists.txt), a zone behind
// UTC with daylight saving: 2025-03-09 02:00 moves to 03:00.
class DateFormat : public ::testing::Test {
protected:
    void SetUp() override {
        if (qgetenv("TZ") != "America/New_York" || !QTimeZone("America/New_York").isValid())
            GTEST_SKIP() << "needs the America/New_York zone as local time";
    }
    void TearDown() override { ClockPreference::setTwelveHour(false); }

    static DateFormatContext context(const char* language, const char* country, const char* timeFormat = "24h") {
        return DateFormatContext(Locale(QString::fromLatin1(language), QString::fromLatin1(country)),
                                 QString::fromLatin1(timeFormat));
    }
};

struct LanguageRow {
    const char* language;
    const char* country;
};

constexpr LanguageRow kDateLanguages[] = {{"en", "US"}, {"pt", "BR"}, {"es", "ES"}, {"it", "IT"}};

struct DateFormCase {
    const char* name;
    QString (*form)(const DateFormatContext&, const DateTime&);
    DateTime value;
    const char* expected[4];
};

TEST_F(DateFormat, FormsInTheFourLanguages) {
    // Friday 7 March 2025, 13:05 and 09:05, held as UTC: formatted as they stand.
    const DateTime afternoon = DateTime::utc(2025, 3, 7, 13, 5);
    const DateTime morning = DateTime::utc(2025, 3, 7, 9, 5);
    const DateFormCase cases[] = {
        {"formatDate",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatDate(v); },
         afternoon,
         {"3/7/2025", "07/03/2025", "7/3/2025", "7/3/2025"}},
        {"formatShortDate",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatShortDate(v); },
         afternoon,
         {"Mar 7", "7 de mar.", "7 mar", "7 mar"}},
        {"formatFullDate",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatFullDate(v); },
         afternoon,
         {"Friday, 7 March 2025", "sexta-feira, 7 março 2025", "viernes, 7 marzo 2025", "venerdì, 7 marzo 2025"}},
        {"formatDayOfMonth",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatDayOfMonth(v); },
         afternoon,
         {"7", "7", "7", "7"}},
        {"formatWeekdayShort",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatWeekdayShort(v); },
         afternoon,
         {"Fri", "sex.", "vie", "ven"}},
        {"formatTime",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatTime(v); },
         morning,
         {"09:05", "09:05", "9:05", "09:05"}},
        {"formatDateTime",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatDateTime(v); },
         afternoon,
         {"3/7/2025 13:05", "07/03/2025 13:05", "7/3/2025 13:05", "7/3/2025 13:05"}},
        {"formatShortDateWithTime",
         [](const DateFormatContext& c, const DateTime& v) { return c.formatShortDateWithTime(v); },
         morning,
         {"Mar 7 09:05", "7 de mar. 09:05", "7 mar 9:05", "7 mar 09:05"}},
        {"DateFormatter::format",
         [](const DateFormatContext& c, const DateTime& v) { return DateFormatter::format(v, c.locale()); },
         afternoon,
         {"Mar 7, 2025", "7 de mar. de 2025", "7 mar 2025", "7 mar 2025"}},
        {"formatForApi",
         [](const DateFormatContext&, const DateTime& v) { return DateFormatter::formatForApi(v); },
         DateTime::local(5, 1, 2, 23, 59),
         {"0005-01-02", "0005-01-02", "0005-01-02", "0005-01-02"}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) {
            const auto ctx = context(kDateLanguages[i].language, kDateLanguages[i].country);
            EXPECT_EQ(c.form(ctx, c.value), QString::fromUtf8(c.expected[i]))
                << c.name << " in " << kDateLanguages[i].language;
        }
    }
}

TEST_F(DateFormat, TwelveHourClockFollowsTheLocalesPreferredCycle) {
    const DateTime afternoon = DateTime::utc(2025, 3, 7, 13, 5);
    const DateTime midnight = DateTime::utc(2025, 3, 7, 0, 30);
    const DateTime noon = DateTime::utc(2025, 3, 7, 12, 0);
    EXPECT_EQ(context("en", "US", "12h").formatTime(afternoon), "1:05 PM");
    EXPECT_EQ(context("en", "US", "12h").formatTime(midnight), "12:30 AM");
    EXPECT_EQ(context("en", "US", "12h").formatTime(noon), "12:00 PM");
    EXPECT_EQ(context("en", "US", "24h").formatTime(afternoon), "13:05");
    EXPECT_EQ(context("en", "US", "anything").formatTime(afternoon), "13:05");
    // Portuguese, Spanish and Italian prefer the 24-hour cycle even when asked for 12.
    EXPECT_EQ(context("pt", "BR", "12h").formatTime(afternoon), "13:05");
    EXPECT_EQ(context("es", "ES", "12h").formatTime(midnight), "0:30");
    EXPECT_EQ(context("it", "IT", "12h").formatTime(midnight), "00:30");
}

TEST_F(DateFormat, ValuesAreWrittenInTheirOwnClockFields) {
    // 02:00 UTC is the evening before in New York; the UTC value still shows UTC.
    const DateTime utc = DateTime::utc(2025, 3, 7, 2, 0);
    const auto en = context("en", "US");
    EXPECT_EQ(en.formatDateTime(utc), "3/7/2025 02:00");
    EXPECT_EQ(en.formatDateTime(utc.toLocal()), "3/6/2025 21:00");
    EXPECT_EQ(DateFormatter::formatForApi(utc), "2025-03-07");
    EXPECT_EQ(DateFormatter::formatForApi(utc.toLocal()), "2025-03-06");
}

TEST_F(DateFormat, WeekdayShortsStartOnMondayWithoutFinalPoints) {
    EXPECT_EQ(context("en", "US").weekdayShorts(), QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    const QStringList portuguese = context("pt", "BR").weekdayShorts();
    ASSERT_EQ(portuguese.size(), 7);
    EXPECT_EQ(portuguese.first(), "seg");
    for (const QString& name : portuguese) {
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(name.endsWith(u'.')) << name.toStdString();
    }
    EXPECT_EQ(context("it", "IT").weekdayShorts().first(), "lun");
}

TEST_F(DateFormat, ContextsFromSettingsAndFromTheClock) {
    format_test::UserSettingsRecord settings;
    settings.locale = QStringLiteral("pt-BR");
    settings.timeFormat = QStringLiteral("12h");
    const Locale english(QStringLiteral("en"), QStringLiteral("US"));
    const auto fromSettings = DateFormatContext::fromSettings(&settings, english);
    EXPECT_EQ(fromSettings.locale(), Locale(QStringLiteral("pt"), QStringLiteral("BR")));
    EXPECT_EQ(fromSettings.timeFormat(), "12h");

    settings.locale = QStringLiteral("es_MX");
    EXPECT_EQ(DateFormatContext::fromSettings(&settings, english).locale(),
              Locale(QStringLiteral("es"), QStringLiteral("ES")));

    const auto noSettings = DateFormatContext::fromSettings(nullptr, english);
    EXPECT_EQ(noSettings, DateFormatContext(english, QStringLiteral("24h")));

    EXPECT_EQ(DateFormatContext::fromLocaleAndClock(english).timeFormat(), "24h");
    ClockPreference::setTwelveHour(true);
    EXPECT_EQ(DateFormatContext::fromLocaleAndClock(english).timeFormat(), "12h");
}

TEST_F(DateFormat, ClockPreferenceWritesHoursAndMinutes) {
    EXPECT_EQ(ClockPreference::fromParts(9, 5), "09:05");
    EXPECT_EQ(ClockPreference::fromParts(0, 0), "00:00");
    ClockPreference::setTwelveHour(true);
    EXPECT_EQ(ClockPreference::fromParts(0, 5), "12:05 AM");
    EXPECT_EQ(ClockPreference::fromParts(9, 5), "9:05 AM");
    EXPECT_EQ(ClockPreference::fromParts(12, 30), "12:30 PM");
    EXPECT_EQ(ClockPreference::fromParts(23, 59), "11:59 PM");
}

TEST_F(DateFormat, ZoneFormsConvertTheMoment) {
    const DateTime utc = DateTime::utc(2025, 3, 7, 2, 0);
    const auto en = context("en", "US");
    EXPECT_EQ(formatShortDateInTz(utc, en, QStringLiteral("America/Los_Angeles")), "Mar 6");
    EXPECT_EQ(formatShortDateTimeInTz(utc, en, QStringLiteral("Europe/Rome")), "Mar 7 03:00");
    // A local value is the same moment of the local zone.
    EXPECT_EQ(formatShortDateTimeInTz(DateTime::local(2025, 7, 1, 12, 0), en, QStringLiteral("Asia/Tokyo")),
              "Jul 2 01:00");
    // An unknown zone shows local time.
    EXPECT_EQ(formatShortDateTimeInTz(utc, en, QStringLiteral("Mars/Olympus")), "Mar 6 21:00");
    EXPECT_EQ(formatShortDateTimeInTz(utc, en, QString()), "Mar 6 21:00");
}

TEST_F(DateFormat, ChatStampShowsTheTimeAloneForToday) {
    const auto en = context("en", "US");
    // 19:30 on 7 March in New York, already 8 March in UTC.
    const DateTime now = DateTime::local(2025, 3, 7, 20, 0);
    EXPECT_EQ(en.formatChatStamp(DateTime::utc(2025, 3, 8, 0, 30), now), "19:30");
    EXPECT_EQ(en.formatChatStamp(DateTime::utc(2025, 3, 7, 0, 30), now), "Mar 6 19:30");
    EXPECT_EQ(context("pt", "BR").formatChatStamp(DateTime::local(2025, 3, 8, 8, 0), now), "8 de mar. 08:00");
}

struct RelativeCase {
    DateTime value;
    DateTime now;
    const char* language;
    const char* timeFormat;
    int nearDays;
    const char* timeString;
    const char* expected;
};

TEST_F(DateFormat, RelativeDays) {
    const DateTime noon = DateTime::local(2025, 6, 15, 12, 0);
    const RelativeCase cases[] = {
        // Yesterday a minute before midnight, seen a minute after.
        {DateTime::local(2025, 6, 14, 23, 59), DateTime::local(2025, 6, 15, 0, 1), "en", "24h", 14, "", "Yesterday"},
        {DateTime::local(2025, 6, 15, 23, 0), noon, "en", "24h", 14, "", "Today"},
        {DateTime::local(2025, 6, 16, 0, 0), noon, "en", "24h", 14, "", "Tomorrow"},
        {DateTime::local(2025, 6, 29, 8, 0), noon, "en", "24h", 14, "", "In 14 days"},
        {DateTime::local(2025, 6, 30, 8, 0), noon, "en", "24h", 14, "", "Jun 30"},
        {DateTime::local(2025, 6, 1, 8, 0), noon, "en", "24h", 14, "", "14 days ago"},
        {DateTime::local(2025, 5, 31, 8, 0), noon, "en", "24h", 14, "", "May 31"},
        {DateTime::local(2025, 6, 19, 8, 0), noon, "en", "24h", 3, "", "Jun 19"},
        // Twenty days back, in the previous year: the numeric date.
        {DateTime::local(2024, 12, 21, 8, 0), DateTime::local(2025, 1, 10, 9, 0), "en", "24h", 14, "", "12/21/2024"},
        {DateTime::local(2026, 6, 15, 8, 0), noon, "pt", "24h", 14, "", "15/06/2026"},
        // A UTC value counts by its local day: 02:00 UTC on the 16th is the 15th here.
        {DateTime::utc(2025, 6, 16, 2, 0), noon, "en", "24h", 14, "", "Today"},
        // Across the change to daylight saving time (9 March 2025).
        {DateTime::local(2025, 3, 10, 0, 30), DateTime::local(2025, 3, 8, 23, 30), "en", "24h", 14, "", "In 2 days"},
        {DateTime::local(2025, 3, 9, 23, 30), DateTime::local(2025, 3, 8, 0, 30), "en", "24h", 14, "", "Tomorrow"},
        {DateTime::local(2025, 11, 1, 0, 30), DateTime::local(2025, 11, 3, 23, 30), "en", "24h", 14, "", "2 days ago"},
        // Times of day.
        {DateTime::local(2025, 6, 15, 18, 0), noon, "en", "24h", 14, "9:30", "Today at 09:30"},
        {DateTime::local(2025, 6, 15, 18, 0), noon, "en", "12h", 14, "9:30", "Today at 9:30 AM"},
        {DateTime::local(2025, 6, 15, 18, 0), noon, "en", "24h", 14, "14:05:59", "Today at 14:05"},
        {DateTime::local(2025, 6, 15, 18, 0), noon, "en", "24h", 14, "9h30", "Today"},
        {DateTime::local(2025, 6, 15, 18, 0), noon, "en", "24h", 14, "25:00", "Today"},
        {DateTime::local(2025, 6, 15, 18, 0), noon, "en", "24h", 14, "9:", "Today"},
        {DateTime::local(2025, 6, 30, 18, 0), noon, "en", "24h", 14, "7:00", "Jun 30 at 07:00"},
        // The other languages.
        {DateTime::local(2025, 6, 15, 18, 0), noon, "pt", "24h", 14, "9:30", "Hoje às 09:30"},
        {DateTime::local(2025, 6, 16, 18, 0), noon, "pt", "24h", 14, "", "Amanhã"},
        {DateTime::local(2025, 6, 10, 18, 0), noon, "pt", "24h", 14, "", "Há 5 dias"},
        {DateTime::local(2025, 6, 18, 18, 0), noon, "pt", "24h", 14, "", "Em 3 dias"},
        {DateTime::local(2025, 6, 15, 18, 0), noon, "es", "24h", 14, "9:30", "Hoy a las 9:30"},
        {DateTime::local(2025, 6, 14, 18, 0), noon, "es", "24h", 14, "", "Ayer"},
        {DateTime::local(2025, 6, 10, 18, 0), noon, "es", "24h", 14, "", "Hace 5 días"},
        {DateTime::local(2025, 6, 18, 18, 0), noon, "es", "24h", 14, "", "En 3 días"},
        {DateTime::local(2025, 6, 16, 18, 0), noon, "it", "24h", 14, "20:15", "Domani alle 20:15"},
        {DateTime::local(2025, 6, 10, 18, 0), noon, "it", "24h", 14, "", "5 giorni fa"},
        {DateTime::local(2025, 6, 18, 18, 0), noon, "it", "24h", 14, "", "Tra 3 giorni"},
        {DateTime::local(2025, 6, 15, 18, 0), noon, "fr", "24h", 14, "", "Today"},
    };
    for (const auto& c : cases) {
        const DateFormatContext ctx(Locale(QString::fromLatin1(c.language)), QString::fromLatin1(c.timeFormat));
        EXPECT_EQ(formatRelative(c.value, ctx, c.nearDays, QString::fromUtf8(c.timeString), c.now),
                  QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " seen " << c.now.toString().toStdString() << " in " << c.language;
    }
}

TEST_F(DateFormat, NumericShortDateOfTheCatalogue) {
    const DateTime first = DateTime::local(2025, 2, 1, 10, 0);
    const DateTime seventh = DateTime::utc(2025, 3, 7);
    struct ShortDateCase {
        const char* language;
        const char* country;
        const char* first;
        const char* seventh;
    };
    const ShortDateCase cases[] = {
        {"en", "US", "02/01/2025", "03/07/2025"}, {"pt", "BR", "01/02/2025", "07/03/2025"},
        {"es", "ES", "01/02/2025", "07/03/2025"}, {"it", "IT", "01/02/2025", "07/03/2025"},
        {"pt", "PT", "01/02/2025", "07/03/2025"}, {"fr", "FR", "02/01/2025", "03/07/2025"},
    };
    for (const auto& c : cases) {
        const LocalizedFormatting formats{
            AppLocalizations(Locale(QString::fromLatin1(c.language), QString::fromLatin1(c.country)))};
        EXPECT_EQ(formats.formatShortDate(first), QString::fromLatin1(c.first)) << c.language;
        EXPECT_EQ(formats.formatShortDate(seventh), QString::fromLatin1(c.seventh)) << c.language;
    }
}

}  // namespace
}  // namespace calvora
