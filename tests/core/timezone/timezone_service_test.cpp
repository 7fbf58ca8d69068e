#include "core/timezone/timezone_service.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

struct ConversionCase {
    const char* zone;
    DateTime instant;
    // Expected wall clock and offset.
    int year, month, day, hour, minute, second;
    int offsetSeconds;
    bool daylight;
};

TEST(TimezoneService, ConvertsInstantsAcrossDaylightSavingBoundaries) {
    TimezoneService::initialize();
    const std::vector<ConversionCase> cases{
        // New York springs forward at 07:00Z on 2024-03-10 (02:00 EST becomes 03:00 EDT).
        {"America/New_York", DateTime::utc(2024, 3, 10, 6, 59, 59), 2024, 3, 10, 1, 59, 59, -5 * 3600, false},
        {"America/New_York", DateTime::utc(2024, 3, 10, 7, 0, 0), 2024, 3, 10, 3, 0, 0, -4 * 3600, true},
        // ... and falls back at 06:00Z on 2024-11-03: 01:30 happens twice.
        {"America/New_York", DateTime::utc(2024, 11, 3, 5, 30), 2024, 11, 3, 1, 30, 0, -4 * 3600, true},
        {"America/New_York", DateTime::utc(2024, 11, 3, 6, 30), 2024, 11, 3, 1, 30, 0, -5 * 3600, false},
        // Rome changes at 01:00Z on the last Sunday of March.
        {"Europe/Rome", DateTime::utc(2024, 3, 31, 0, 59, 59), 2024, 3, 31, 1, 59, 59, 3600, false},
        {"Europe/Rome", DateTime::utc(2024, 3, 31, 1, 0, 0), 2024, 3, 31, 3, 0, 0, 7200, true},
        // Sao Paulo's last daylight time began at midnight on 2018-11-04; none since 2019.
        {"America/Sao_Paulo", DateTime::utc(2018, 11, 4, 2, 59), 2018, 11, 3, 23, 59, 0, -3 * 3600, false},
        {"America/Sao_Paulo", DateTime::utc(2018, 11, 4, 3, 0), 2018, 11, 4, 1, 0, 0, -2 * 3600, true},
        {"America/Sao_Paulo", DateTime::utc(2024, 1, 15, 12, 0), 2024, 1, 15, 9, 0, 0, -3 * 3600, false},
        // Half-hour zones and a half-hour daylight shift.
        {"Asia/Kolkata", DateTime::utc(2024, 6, 1, 0, 0), 2024, 6, 1, 5, 30, 0, 19800, false},
        {"Australia/Lord_Howe", DateTime::utc(2024, 1, 1, 0, 0), 2024, 1, 1, 11, 0, 0, 11 * 3600, true},
        {"Australia/Lord_Howe", DateTime::utc(2024, 7, 1, 0, 0), 2024, 7, 1, 10, 30, 0, 10 * 3600 + 1800, false},
        // The date line: Kiritimati is 14 hours ahead.
        {"Pacific/Kiritimati", DateTime::utc(2024, 12, 31, 12, 0), 2025, 1, 1, 2, 0, 0, 14 * 3600, false},
        {"UTC", DateTime::utc(2024, 2, 29, 23, 59, 59), 2024, 2, 29, 23, 59, 59, 0, false},
    };
    for (const ConversionCase& c : cases) {
        const ZonedDateTime zoned = TimezoneService::convertToTimezone(c.instant, QString::fromLatin1(c.zone));
        const QString label = QStringLiteral("%1 at %2").arg(QLatin1String(c.zone), c.instant.toIsoString());
        EXPECT_EQ(zoned.timeZone().id(), QByteArray(c.zone)) << qPrintable(label);
        EXPECT_EQ(zoned.instant(), c.instant) << qPrintable(label);
        EXPECT_EQ(
            (std::vector<int>{zoned.year(), zoned.month(), zoned.day(), zoned.hour(), zoned.minute(), zoned.second()}),
            (std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second}))
            << qPrintable(label);
        EXPECT_EQ(zoned.offsetFromUtc(), c.offsetSeconds) << qPrintable(label);
        EXPECT_EQ(zoned.isDaylightTime(), c.daylight) << qPrintable(label);
        EXPECT_EQ(zoned.toQDateTime().toMSecsSinceEpoch(), c.instant.millisecondsSinceEpoch()) << qPrintable(label);
    }
}

TEST(TimezoneService, KeepsMicrosecondsAndWritesTheOffset) {
    const DateTime instant = DateTime::fromMicrosecondsSinceEpochUtc(
        DateTime::utc(2024, 3, 10, 7, 0, 0, 123).microsecondsSinceEpoch() + 456);
    const ZonedDateTime zoned = TimezoneService::convertToTimezone(instant, QStringLiteral("America/New_York"));
    EXPECT_EQ(zoned.millisecond(), 123);
    EXPECT_EQ(zoned.microsecond(), 456);
    EXPECT_EQ(zoned.toIsoString(), QStringLiteral("2024-03-10T03:00:00.123456-04:00"));
    EXPECT_EQ(
        TimezoneService::convertToTimezone(DateTime::utc(2024, 6, 1), QStringLiteral("Asia/Kolkata")).toIsoString(),
        QStringLiteral("2024-06-01T05:30:00.000+05:30"));
    EXPECT_EQ(TimezoneService::convertToTimezone(DateTime::utc(1969, 12, 31, 23, 59, 59, 999), QStringLiteral("UTC"))
                  .toIsoString(),
              QStringLiteral("1969-12-31T23:59:59.999+00:00"));
}

TEST(TimezoneService, LocalTimesAreTakenAsTheInstantTheyStandForHere) {
    const DateTime local = DateTime::local(2024, 7, 1, 12, 0);
    const ZonedDateTime zoned = TimezoneService::convertToTimezone(local, QStringLiteral("UTC"));
    EXPECT_TRUE(zoned.instant().isUtc());
    EXPECT_EQ(zoned.instant().microsecondsSinceEpoch(), local.microsecondsSinceEpoch());
}

TEST(TimezoneService, UnknownZonesFallBackToTheLocalZoneWithALogLine) {
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    const QTimeZone zone = TimezoneService::getLocation(QStringLiteral("Mars/Olympus_Mons"));
    const QTimeZone empty = TimezoneService::getLocation(QString());
    qInstallMessageHandler(previous);

    EXPECT_EQ(zone, QTimeZone::systemTimeZone());
    EXPECT_EQ(empty, QTimeZone::systemTimeZone());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("[TimezoneService] Unknown timezone \"Mars/Olympus_Mons\", using local"));
    EXPECT_EQ(TimezoneService::getLocation(QStringLiteral("Europe/Rome")).id(), QByteArray("Europe/Rome"));

    const ZonedDateTime now = TimezoneService::nowIn(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(now.offsetFromUtc(), 9 * 3600);
    EXPECT_LE(qAbs(now.instant().millisecondsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()), 5000);
}

TEST(TimezoneService, ResolvesTheCompanyAndUserZones) {
    using Zone = std::optional<QString>;
    struct Case {
        Zone company, user;
        const char* expected;
    };
    const std::vector<Case> cases{
        {QStringLiteral("  America/Chicago "), QStringLiteral("Europe/Rome"), "America/Chicago"},
        {QStringLiteral("utc"), QStringLiteral("Europe/Rome"), "Europe/Rome"},
        {QStringLiteral("UTC"), QStringLiteral(" Europe/Rome "), "Europe/Rome"},
        {std::nullopt, std::nullopt, "UTC"},
        {QStringLiteral("UTC"), std::nullopt, "UTC"},
        {QStringLiteral("UTC"), QStringLiteral("   "), "UTC"},
        {QStringLiteral("   "), QStringLiteral("Asia/Tokyo"), "Asia/Tokyo"},
        {std::nullopt, QStringLiteral("Asia/Tokyo"), "Asia/Tokyo"},
        {QStringLiteral("Europe/Lisbon"), std::nullopt, "Europe/Lisbon"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimezoneService::resolveCompanyTimezone(c.company, c.user), QString::fromLatin1(c.expected))
            << qPrintable(c.company.value_or("(none)")) << " / " << qPrintable(c.user.value_or("(none)"));
    }
    EXPECT_EQ(TimezoneService::resolveUserTimezone(std::nullopt), QStringLiteral("UTC"));
    EXPECT_EQ(TimezoneService::resolveUserTimezone(QStringLiteral(" ")), QStringLiteral("UTC"));
    EXPECT_EQ(TimezoneService::resolveUserTimezone(QStringLiteral("Europe/Rome")), QStringLiteral("Europe/Rome"));
}

}  // namespace
}  // namespace calvora
